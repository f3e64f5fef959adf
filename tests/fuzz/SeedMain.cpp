// Makes the fuzzers' seed corpus from an installation folder (the demo installation):
//   velmor-fuzz-seeds <installation folder> <output folder>
// giving one folder per target: its scene files (sceneload, thumbnail), its playlists
// (playlistload), configurations (configload) and the layered scene texts its timeline
// playlists hold (layeredtext, the scene folder written as "@").

#include "engine/CCfg.h"
#include "engine/CPlaylist.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// The target is removed first because QFile::copy does not overwrite; the copy is flat, so
// same-named scenes from different subfolders replace each other.
bool copyInto(const QString &file, const QString &folder)
{
    const QString target = folder + QLatin1Char('/') + QFileInfo(file).fileName();
    QFile::remove(target);
    return QDir().mkpath(folder) && QFile::copy(file, target);
}

bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

// Gives two seeds, the defaults and one with many fields changed, each written by CCfg::Save in
// the format its loader reads.
bool configSeeds(const QString &folder)
{
    CCfg defaults;
    CCfg changed;
    changed.playlistToRun = QStringLiteral("[userpath]playlists/Party.vxp");
    changed.sendUsageStats = false;
    changed.minSceneTime = 20;
    changed.transitionTime = 0.25f;
    changed.renderTargetSizeX = 0.5;
    changed.ffmpegPath = QStringLiteral("/usr/local/bin/ffmpeg");
    return QDir().mkpath(folder) && defaults.Save(folder + QStringLiteral("/default.json"))
        && changed.Save(folder + QStringLiteral("/changed.json"));
}

// Each layered standalone entry's text becomes demo-1.txt, demo-2.txt and so on; n keeps counting
// across playlists so names never collide, and one playlist that fails to load fails the whole
// step.
bool layeredSeeds(const QString &installation, const QStringList &playlists, const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    int n = 0;
    for (const QString &path : playlists) {
        CPlaylist playlist;
        if (!playlist.Load(path))
            return false;
        for (const CPlaylistEntry *entry : qAsConst(playlist.m_standalone)) {
            if (!entry || !entry->layered)
                continue;
            QString text = entry->file;
            // Only occurrences of the absolute path of the installation's scenes folder become
            // "@"; the rest of the text is kept as it is.
            text.replace(QDir(installation + QStringLiteral("/scenes")).absolutePath(), QStringLiteral("@"));
            if (!writeText(folder + QStringLiteral("/demo-%1.txt").arg(++n), text))
                return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: velmor-fuzz-seeds <installation folder> <output folder>\n");
        return 2;
    }
    const QString installation = args.at(1);
    const QString out = args.at(2);
    QStringList playlists;
    bool ok = true;
    QDirIterator scenes(installation + QStringLiteral("/scenes"), {QStringLiteral("*.vxc")}, QDir::Files,
                        QDirIterator::Subdirectories);
    // ok in the loop condition stops at the first failed copy.
    while (ok && scenes.hasNext()) {
        const QString scene = scenes.next();
        ok = copyInto(scene, out + QStringLiteral("/sceneload")) && copyInto(scene, out + QStringLiteral("/thumbnail"));
    }
    QDirIterator lists(installation + QStringLiteral("/playlists"), {QStringLiteral("*.vxp")}, QDir::Files);
    while (ok && lists.hasNext()) {
        playlists << lists.next();
        ok = copyInto(playlists.last(), out + QStringLiteral("/playlistload"));
    }
    // Finding no playlists counts as a failure; the configuration seeds are made without using the
    // installation.
    ok = ok && !playlists.isEmpty() && configSeeds(out + QStringLiteral("/configload"))
      && layeredSeeds(installation, playlists, out + QStringLiteral("/layeredtext"));
    if (!ok) {
        // Exit code 1 marks a failure to make the seeds, 2 a wrong argument count.
        std::fprintf(stderr, "velmor-fuzz-seeds: cannot make the seeds in %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
