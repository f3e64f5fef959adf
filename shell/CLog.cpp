#include "shell/CLog.h"

#include "shell/CLogWorkerThread.h"

#include <QDateTime>

#include <cstdio>
#include <cstring>

CLog *gLog = nullptr;

namespace {

constexpr int MaxMessageBytes = 999;     // a message is cut to this many bytes
constexpr int LineBufferSize = 1050;     // holds the time stamp, the error mark and 999 bytes
constexpr int MaxFirstErrorBytes = 510;
constexpr int MaxAcceptedLines = 1251;   // lines per process
constexpr qint64 MaxFileSizeAtOpen = 100000;

QByteArray formatLine(const QByteArray &text, bool isError)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    char buffer[LineBufferSize];
    const int n = std::snprintf(buffer, sizeof buffer, "%4d-%02d-%02d %02d:%02d:%02d.%03d: %s%s\n",
                                d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(),
                                t.msec(), isError ? "!ERROR! : " : "", text.constData());
    return QByteArray(buffer, qMin(n, LineBufferSize - 1));
}

void writeMessage(const QString &message, bool isError)
{
    if (!gLog)
        return;
    gLog->WriteLine(message.toLocal8Bit().left(MaxMessageBytes), isError);
}

} // namespace

CLog::CLog()
{
    std::memset(m_firstError, 0, sizeof m_firstError);
    gLog = this;
}

CLog::~CLog()
{
    // A log that was never opened has no worker, but gLog still points here.
    if (gLog == this)
        gLog = nullptr;
    if (!m_worker)
        return;
    m_worker->Stop();
    m_worker->wait(); // the final wake-up writes every queued line first
    if (m_worker->m_file)
        std::fclose(m_worker->m_file);
    delete m_worker;
    m_worker = nullptr;
}

void CLog::Open(const QString &fileName)
{
    const QByteArray local = fileName.toLocal8Bit();
    if (fileName.size() > CLogWorkerThread::FileNameSize || local.size() >= CLogWorkerThread::FileNameSize)
        return;
    if (!m_worker)
        m_worker = new CLogWorkerThread;
    Close();
    std::memset(m_worker->m_fileName, 0, sizeof m_worker->m_fileName);
    std::memcpy(m_worker->m_fileName, local.constData(), size_t(local.size()));

    // A log that grew too big starts afresh; a deletion that fails is ignored.
    if (FILE *existing = std::fopen(m_worker->m_fileName, "rb")) {
        std::fseek(existing, 0, SEEK_END);
        const long size = std::ftell(existing);
        std::fclose(existing);
        if (size > MaxFileSizeAtOpen)
            std::remove(m_worker->m_fileName);
    }
    m_worker->start(QThread::LowPriority);
}

void CLog::Close()
{
    if (m_worker)
        m_worker->CloseFile();
}

void CLog::SetFlushEveryLine()
{
    if (m_worker)
        m_worker->m_flushEveryLine = true;
}

void CLog::WriteLine(const QByteArray &text, bool isError)
{
    const QByteArray line = formatLine(text, isError);
    if (isError && m_firstError[0] == '\0')
        std::strncpy(m_firstError, text.left(MaxFirstErrorBytes).constData(), MaxFirstErrorBytes);
    if (m_acceptedLines >= MaxAcceptedLines)
        return;
    if (!m_worker || m_worker->m_fileName[0] == '\0')
        return;
    ++m_acceptedLines;
    if (!m_worker->OpenFile()) {
        m_worker->m_fileName[0] = '\0'; // writing stays off until the next Open
        return;
    }
    m_worker->Enqueue(line);
}

void Log(const QString &message)
{
    writeMessage(message, false);
}

void LogError(const QString &message)
{
    writeMessage(message, true);
}
