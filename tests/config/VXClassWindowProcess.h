#pragma once

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// The helper program with its two windows: window (the class asked for) and cover, which
// lies above it and holds the focus when the helper has started.
class VXClassWindowProcess
{
public:
    explicit VXClassWindowProcess(const QStringList &arguments = {})
    {
        m_process.start(QStringLiteral(VELMOR_TEST_BIN_DIR "/VXClassWindow"), arguments);
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
        }
        const QList<QByteArray> ids = m_process.readLine().trimmed().split(' ');
        if (ids.size() != 2)
            qWarning() << "VXClassWindow did not start:" << m_process.readAllStandardError();
        if (ids.size() == 2) {
            window = ids.at(0).toUInt();
            cover = ids.at(1).toUInt();
        }
    }
    ~VXClassWindowProcess()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool isRunning() const { return window != 0 && cover != 0; }

    quint32 window = 0;
    quint32 cover = 0;

private:
    QProcess m_process;
};
