#pragma once

#include <QRasterWindow>
#include <QString>

class QEventLoop;

// The platform message box: a modal box with a caption, a text and one OK button.
//
// With a display, CMessageBox::information() opens a real window and returns once the
// user closed it (OK, Enter, Escape or the window's close button). Without one
// (QT_QPA_PLATFORM "offscreen" or "minimal", VELMOR_NO_DIALOGS=1, or no application
// object yet) the line "<caption>: <text>" goes to standard error and the box counts as
// closed at once.
class CMessageBox : public QRasterWindow
{
    Q_OBJECT
public:
    static void information(const QString &caption, const QString &text);

    // True when boxes go to standard error instead of a window.
    static bool dialogsDisabled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    CMessageBox(const QString &caption, const QString &text);
    void layoutBox();
    void accept();

    QString m_text;
    QRect m_textRect;
    QRect m_buttonRect;
    QEventLoop *m_loop = nullptr;
};
