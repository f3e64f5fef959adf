#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// An X server of the test's own, so that windows and focus changes of other tests running
// at the same time cannot disturb stacking and focus checks. $DISPLAY points at it while
// it lives; the old value comes back afterwards.
class PrivateXServer
{
public:
    PrivateXServer()
        : m_oldDisplay(qgetenv("DISPLAY"))
    {
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        if (!m_server.waitForStarted(10000))
            return;
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) {
        }
        bool ok = false;
        const int number = m_server.readLine().trimmed().toInt(&ok);
        if (!ok)
            return;
        m_display = QByteArray(":") + QByteArray::number(number);
        qputenv("DISPLAY", m_display);
    }
    ~PrivateXServer()
    {
        qputenv("DISPLAY", m_oldDisplay);
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(5000);
    }
    bool isRunning() const { return !m_display.isEmpty(); }

private:
    QProcess m_server;
    QByteArray m_oldDisplay;
    QByteArray m_display;
};
