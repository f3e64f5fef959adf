#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <cstdio>

// Writes the queued log lines to the log file, so that callers only hand lines over.
// The worker holds the queue lock at all times except while it waits for a wake-up:
// an Enqueue() therefore waits while the worker writes.
class CLogWorkerThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int FileNameSize = 200; // bytes, including the terminating NUL
    static constexpr int MaxQueuedLines = 100; // a line is dropped when more are waiting

    CLogWorkerThread();
    ~CLogWorkerThread() override;

    // Appends a finished line (with its line feed) and wakes the worker.
    void Enqueue(const QByteArray &line);
    // Clears the running flag and wakes the worker under the queue lock, so that the
    // wake-up cannot fall between the worker's test of the flag and its wait.
    void Stop();
    // Open (append) and close the log file under the queue lock, so that they never
    // meet the worker while it writes. OpenFile answers whether the file is open.
    bool OpenFile();
    void CloseFile();

    char m_fileName[FileNameSize];
    FILE *m_file = nullptr;
    bool m_flushEveryLine = false;

protected:
    void run() override;

private:
    void drain();

    QWaitCondition m_wake;
    QList<QByteArray> m_queue;
    QMutex m_queueLock;
    bool m_running = true;
};
