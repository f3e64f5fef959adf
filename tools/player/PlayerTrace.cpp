#include "tools/player/PlayerTrace.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void PlayerTrace::recordStart(const QStringList &arguments)
{
    const QString path = qEnvironmentVariable("VELMOR_PLAYER_TRACE");
    if (path.isEmpty())
        return;
    QJsonObject line;
    line.insert(QStringLiteral("cwd"), QDir::currentPath());
    line.insert(QStringLiteral("args"), QJsonArray::fromStringList(arguments));
    QFile file(path);
    // One write per start in append mode, so that players started together do not
    // interleave their lines.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}
