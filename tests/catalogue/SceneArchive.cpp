/*
 * Reads scene files back for tests without the engine: members() opens the path with QuaZip and
 * maps each member's name to its contents, and bytes() returns a plain file's raw contents.
 */
#include "SceneArchive.h"

#include <QFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace SceneArchive {

QMap<QString, QByteArray> members(const QString &path)
{
    QMap<QString, QByteArray> result;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return result;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile member(&zip);
        // A member that cannot be opened is left out, so it never appears with empty contents.
        if (member.open(QIODevice::ReadOnly))
            result.insert(zip.getCurrentFileName(), member.readAll());
    }
    return result;
}

QByteArray bytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace SceneArchive
