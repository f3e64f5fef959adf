/*
 * Shows a one-button modal notice either as a fixed-size raster window or, when no display is
 * usable, as a line on standard error. information() builds the box on its own stack, points
 * m_loop at a local event loop and blocks in it. accept() and a close event end that loop, and the
 * box is then destroyed as information() returns. The layout is computed once in the constructor,
 * so paintEvent and mouseReleaseEvent share the same text and button rectangles.
 */
#include "shell/CMessageBox.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cstdio>

namespace {
const int kMargin = 20;
const int kTextWidth = 380;
const QSize kButtonSize(88, 30);
} // namespace

bool CMessageBox::dialogsDisabled()
{
    if (qgetenv("VELMOR_NO_DIALOGS") == "1")
        return true;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal"))
        return true;
    // The environment tests come first because platformName() needs a QGuiApplication; a plain
    // QCoreApplication, or no application object at all, also means no window.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return true;
    // The platform may also come from the -platform argument.
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal");
}

void CMessageBox::information(const QString &caption, const QString &text)
{
    if (dialogsDisabled()) {
        const QByteArray line = (caption + QStringLiteral(": ") + text + QLatin1Char('\n')).toLocal8Bit();
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
        return;
    }
    CMessageBox box(caption, text);
    QEventLoop loop;
    box.m_loop = &loop;
    box.show();
    box.requestActivate();
    loop.exec();
}

CMessageBox::CMessageBox(const QString &caption, const QString &text)
    : m_text(text)
{
    setTitle(caption);
    setModality(Qt::ApplicationModal);
    setFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    layoutBox();
}

void CMessageBox::layoutBox()
{
    const QFontMetrics metrics(QGuiApplication::font());
    const QRect textBounds = metrics.boundingRect(QRect(0, 0, kTextWidth, 10000),
                                                  Qt::TextWordWrap, m_text);
    // Worked example: text measured 60 high gives a text rect at (20,20) of 380 by 60 whose
    // bottom() is 79, so the button sits at x 312, y 99, and the window is 420 by 148.
    m_textRect = QRect(kMargin, kMargin, kTextWidth, textBounds.height());
    const int width = kTextWidth + 2 * kMargin;
    const int buttonTop = m_textRect.bottom() + kMargin;
    m_buttonRect = QRect(QPoint(width - kMargin - kButtonSize.width(), buttonTop), kButtonSize);
    const QSize size(width, m_buttonRect.bottom() + kMargin);
    // Equal minimum and maximum sizes keep the window from being resized away from this layout.
    setMinimumSize(size);
    setMaximumSize(size);
    resize(size);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setPosition(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
}

void CMessageBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(), size()), QColor(0xf2, 0xf2, 0xf2));
    painter.setPen(Qt::black);
    painter.drawText(m_textRect, Qt::TextWordWrap, m_text);
    painter.setPen(QColor(0x70, 0x70, 0x70));
    painter.setBrush(Qt::white);
    // Shrinking by one pixel keeps the right and bottom edges of the outline inside the button
    // rectangle.
    painter.drawRoundedRect(m_buttonRect.adjusted(0, 0, -1, -1), 3, 3);
    painter.setPen(Qt::black);
    painter.drawText(m_buttonRect, Qt::AlignCenter, QStringLiteral("OK"));
}

void CMessageBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_buttonRect.contains(event->pos()))
        accept();
}

void CMessageBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        accept();
        break;
    default:
        QRasterWindow::keyPressEvent(event);
    }
}

bool CMessageBox::event(QEvent *event)
{
    // The window manager's close button: the box counts as closed like with OK.
    if (event->type() == QEvent::Close && m_loop)
        m_loop->quit();
    return QRasterWindow::event(event);
}

void CMessageBox::accept()
{
    hide();
    if (m_loop)
        m_loop->quit();
}
