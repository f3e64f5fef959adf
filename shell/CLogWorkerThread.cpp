#include "shell/CLogWorkerThread.h"

#include <cstring>

CLogWorkerThread::CLogWorkerThread()
{
    std::memset(m_fileName, 0, sizeof m_fileName);
    setObjectName(QStringLiteral("LogWorker"));
}

CLogWorkerThread::~CLogWorkerThread() = default;

void CLogWorkerThread::Enqueue(const QByteArray &line)
{
    QMutexLocker locker(&m_queueLock);
    if (m_queue.size() > MaxQueuedLines)
        return;
    m_queue.append(line);
    locker.unlock();
    m_wake.wakeAll();
}

void CLogWorkerThread::Stop()
{
    QMutexLocker locker(&m_queueLock);
    m_running = false;
    m_wake.wakeAll();
}

bool CLogWorkerThread::OpenFile()
{
    QMutexLocker locker(&m_queueLock);
    if (!m_file)
        m_file = std::fopen(m_fileName, "a");
    return m_file != nullptr;
}

void CLogWorkerThread::CloseFile()
{
    QMutexLocker locker(&m_queueLock);
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

void CLogWorkerThread::run()
{
    m_queueLock.lock();
    try {
        // Lines queued before the worker got here (the start banner, say) are written
        // now rather than at the next wake-up, which may never come before a crash.
        drain();
        while (m_running) {
            m_wake.wait(&m_queueLock);
            drain();
        }
    } catch (...) {
        // Nothing in the loop is expected to throw; if it does, the worker ends.
    }
    m_queueLock.unlock();
    m_running = false;
}

void CLogWorkerThread::drain()
{
    while (m_file && !m_queue.isEmpty()) {
        const QByteArray line = m_queue.takeFirst();
        std::fwrite(line.constData(), 1, size_t(line.size()), m_file);
        if (m_flushEveryLine)
            std::fflush(m_file);
    }
}
