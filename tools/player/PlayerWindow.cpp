/*
 * Plays a ShowProgram in a window. A 33 ms timer calls tick, which sets the title from the current
 * shot only when the text changes and then schedules a repaint. paintEvent asks the program again
 * for the shot at the clock's elapsed time and renders it, twice side by side in VR mode.
 */
#include "tools/player/PlayerWindow.h"

#include "tools/player/FrameRenderer.h"
#include "tools/player/ShowProgram.h"

#include <QKeyEvent>
#include <QPainter>

PlayerWindow::PlayerWindow(const ShowProgram &program, bool vr)
    : m_program(program)
    , m_vr(vr)
{
    resize(vr ? 1280 : 960, vr ? 400 : 540);
    m_clock.start();
    connect(&m_frameTimer, &QTimer::timeout, this, &PlayerWindow::tick);
    m_frameTimer.start(33);
    tick();
}

double PlayerWindow::elapsedSeconds() const
{
    return m_clock.elapsed() / 1000.0;
}

void PlayerWindow::tick()
{
    double timeInShot = 0;
    const QString title = QStringLiteral("Velmor - ") + m_program.shotAt(elapsedSeconds(), &timeInShot).title();
    if (title != this->title())
        setTitle(title);
    update();
}

void PlayerWindow::paintEvent(QPaintEvent *)
{
    double timeInShot = 0;
    const Shot &shot = m_program.shotAt(elapsedSeconds(), &timeInShot);
    QPainter painter(this);
    if (!m_vr) {
        FrameRenderer::render(painter, QRect(QPoint(0, 0), size()), shot, timeInShot);
        return;
    }
    const int half = width() / 2;
    FrameRenderer::render(painter, QRect(0, 0, half, height()), shot, timeInShot);
    // The right eye takes the remainder, so an odd width such as 1281 splits into 640 and 641
    // pixels.
    FrameRenderer::render(painter, QRect(half, 0, width() - half, height()), shot, timeInShot);
}

void PlayerWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QRasterWindow::keyPressEvent(event);
}
