#pragma once

#include <QByteArray>
#include <QString>

class CLogWorkerThread;

// The process-wide log. Callers hand over finished messages; the log stamps them
// with the local time and a worker thread appends them to the log file.
class CLog
{
public:
    CLog();  // becomes gLog
    ~CLog(); // drains the worker, then clears gLog

    void Open(const QString &fileName);
    void Close();
    void SetFlushEveryLine();
    void WriteLine(const QByteArray &text, bool isError);

    const char *FirstError() const { return m_firstError; }
    int AcceptedLines() const { return m_acceptedLines; }
    CLogWorkerThread *Worker() const { return m_worker; }

private:
    char m_firstError[512];
    int m_acceptedLines = 0;
    CLogWorkerThread *m_worker = nullptr;
};

extern CLog *gLog;

void Log(const QString &message);
void LogError(const QString &message);
