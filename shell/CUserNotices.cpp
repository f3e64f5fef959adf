/*
 * Sends each notice both to the log and, through the posted signal of one function-local static
 * instance, to listeners, with the flag true only for failures.
 */
#include "shell/CUserNotices.h"

#include "shell/CLog.h"

CUserNotices &CUserNotices::instance()
{
    static CUserNotices notices;
    return notices;
}

void CUserNotices::failure(const QString &message)
{
    LogError(message);
    Q_EMIT instance().posted(message, true);
}

void CUserNotices::writeFailed(const QString &file, const QString &reason)
{
    failure(QStringLiteral("Could not save %1: %2").arg(file, reason));
}

void CUserNotices::information(const QString &message)
{
    Log(message);
    Q_EMIT instance().posted(message, false);
}
