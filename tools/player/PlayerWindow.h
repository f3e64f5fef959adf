#pragma once

#include <QElapsedTimer>
#include <QRasterWindow>
#include <QTimer>

class ShowProgram;

// The player's window: plays a show program in a loop, the current scenes' names in
// its title. In VR mode it draws the picture once per eye, side by side. Esc closes it.
class PlayerWindow : public QRasterWindow
{
    Q_OBJECT
public:
    PlayerWindow(const ShowProgram &program, bool vr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void tick();
    double elapsedSeconds() const;

    const ShowProgram &m_program;
    bool m_vr;
    QElapsedTimer m_clock;
    QTimer m_frameTimer;
};
