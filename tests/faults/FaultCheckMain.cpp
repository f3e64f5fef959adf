// Judges the files a forced-fault trial left behind against the files it started from:
//   velmor-fault-check <reference folder> <trial folder>
// Every scene (.vxc), playlist (.vxp) and configuration (config.json) of the reference
// must still be in the trial folder and be either the old file (the same bytes) or a new
// version that loads, with every other member of a scene byte for byte as it was.
//   velmor-fault-check --grow <scene file> <megabytes>
// adds a member of that many megabytes of noise to a scene, so that its saves take long
// enough for a fault to land inside one.
// Prints one line "old N new N corrupt N lost N litter N" (litter: temporary files of
// interrupted saves) and, for each bad file, a line saying why. Exit code 1 when a file
// is corrupt or lost.

#include "engine/CAtomicFile.h"
#include "engine/CCfg.h"
#include "engine/CPlaylist.h"
#include "engine/CScene.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <cstdio>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Digest of each member but scene.json, read in full so that a damaged member
// (CRC check at close) shows; false when the archive cannot be read through.
bool otherMembers(const QString &path, QMap<QString, QByteArray> *digests)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString name = zip.getCurrentFileName();
        QuaZipFile member(&zip);
        if (!member.open(QIODevice::ReadOnly))
            return false;
        const QByteArray data = member.readAll();
        member.close();
        if (member.getZipError() != UNZ_OK)
            return false;
        if (name != QLatin1String("scene.json"))
            digests->insert(name, QCryptographicHash::hash(data, QCryptographicHash::Sha256));
    }
    return zip.getZipError() == UNZ_OK;
}

// Why the new version of a file is not sound; empty when it is. Without a reference (a
// file the trial made) a scene only has to load.
QString problemWith(const QString &reference, const QString &trial)
{
    if (trial.endsWith(QLatin1String(".vxc"))) {
        CScene scene;
        if (!scene.Load(trial, false))
            return QStringLiteral("does not load as a scene");
        QMap<QString, QByteArray> before, after;
        if (reference.isEmpty() || !otherMembers(reference, &before))
            return QString(); // the reference itself is no sound archive: nothing to keep
        if (!otherMembers(trial, &after))
            return QStringLiteral("has a damaged member");
        return before == after ? QString() : QStringLiteral("lost or changed a member");
    }
    if (trial.endsWith(QLatin1String(".vxp"))) {
        CPlaylist playlist;
        return playlist.Load(trial) ? QString() : QStringLiteral("does not load as a playlist");
    }
    CCfg cfg;
    return cfg.Load(trial) ? QString() : QStringLiteral("does not load as a configuration");
}

bool judged(const QString &name)
{
    return name.endsWith(QLatin1String(".vxc")) || name.endsWith(QLatin1String(".vxp"))
        || name == QLatin1String("config.json");
}

bool grow(const QString &scene, int megabytes)
{
    QuaZip zip(scene);
    if (!zip.open(QuaZip::mdAdd))
        return false;
    QuaZipFile member(&zip);
    if (!member.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("content/noise.bin")), nullptr, 0, 0))
        return false; // stored: noise does not compress
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (int i = 0; i < megabytes; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        if (member.write(block) != block.size())
            return false;
    }
    member.close();
    zip.close();
    return member.getZipError() == ZIP_OK && zip.getZipError() == ZIP_OK;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--grow"))
        return grow(args.at(2), args.at(3).toInt()) ? 0 : 1;
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: velmor-fault-check <reference folder> <trial folder>\n");
        return 2;
    }
    const QDir reference(QFileInfo(args.at(1)).absoluteFilePath());
    const QDir trial(QFileInfo(args.at(2)).absoluteFilePath());
    int old = 0, fresh = 0, corrupt = 0, lost = 0, litter = 0;
    QDirIterator it(reference.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString before = it.next();
        if (!judged(it.fileName()))
            continue;
        const QString relative = reference.relativeFilePath(before);
        const QString after = trial.filePath(relative);
        if (!QFileInfo::exists(after)) {
            ++lost;
            std::printf("lost: %s\n", qPrintable(relative));
        } else if (readAll(after) == readAll(before)) {
            ++old;
        } else if (const QString problem = problemWith(before, after); !problem.isEmpty()) {
            ++corrupt;
            std::printf("corrupt: %s %s\n", qPrintable(relative), qPrintable(problem));
        } else {
            ++fresh;
        }
    }
    // Files the trial made (the configuration, for one) must load too.
    QDirIterator left(trial.path(), QDir::Files, QDirIterator::Subdirectories);
    while (left.hasNext()) {
        const QString after = left.next();
        QString target;
        if (CAtomicFile::IsTemporaryName(left.fileName(), &target) && judged(target))
            ++litter;
        const QString relative = trial.relativeFilePath(after);
        if (!judged(left.fileName()) || QFileInfo::exists(reference.filePath(relative)))
            continue;
        if (const QString problem = problemWith(QString(), after); !problem.isEmpty()) {
            ++corrupt;
            std::printf("corrupt: %s %s\n", qPrintable(relative), qPrintable(problem));
        } else {
            ++fresh;
        }
    }
    std::printf("old %d new %d corrupt %d lost %d litter %d\n", old, fresh, corrupt, lost, litter);
    return corrupt || lost ? 1 : 0;
}
