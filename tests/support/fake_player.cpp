// A stand-in for the player in tests: records where and how it was started, then exits.
// Appends {"cwd": ..., "args": [...]} as one line to the file named by VELMOR_PLAYER_TRACE.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    const QByteArray tracePath = qgetenv("VELMOR_PLAYER_TRACE");
    if (tracePath.isEmpty())
        return 0;
    QJsonArray args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    QJsonObject start;
    start.insert(QStringLiteral("cwd"), QDir::currentPath());
    start.insert(QStringLiteral("args"), args);
    const QByteArray line = QJsonDocument(start).toJson(QJsonDocument::Compact) + '\n';
    // One write() in append mode: lines of players started at the same time do not interleave.
    const int fd = ::open(tracePath.constData(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0)
        return 0;
    const ssize_t written = ::write(fd, line.constData(), size_t(line.size()));
    ::close(fd);
    return written == line.size() ? 0 : 1;
}
