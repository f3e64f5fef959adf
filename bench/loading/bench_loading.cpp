// Catalogue loading at start-up, measured on a generated installation: half of the scenes
// in the user's folder, half in the installation's, nested two levels deep, each with a
// thumbnail and some content. Prints the time of each step (walking, loading, sorting,
// tag counting, hand-over), the bare cost of opening every archive and reading its
// scene.json with QuaZip, their ratio and the peak resident memory (VmHWM).
//
// Usage: bench_loading [scene count]   (default 10000)

#include "engine/CAppTypeQt.h"
#include "shell/CatalogueLoader.h"
#include "studio/CMainViewModel.h"
#include "tools/fixtures/SceneFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <quazip.h>
#include <quazipfile.h>

#include <cstdio>

namespace {

// Peak resident memory of this process so far, in KiB.
long peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Starts the peak count afresh, so that generating the files does not count.
void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void generate(const QString &root, int count)
{
    const QByteArray thumbnail = SceneFactory::thumbnailJpeg(QSize(256, 144), QColor(40, 90, 160), QStringLiteral("Scene"));
    QByteArray content(24 * 1024, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char((i * 7919) >> 3);
    const QStringList tagPool = [] {
        QStringList tags;
        for (int i = 0; i < 200; ++i)
            tags << QStringLiteral("Tag%1").arg(i);
        return tags;
    }();

    for (int i = 0; i < count; ++i) {
        const bool user = i % 2 == 0;
        SceneRecipe recipe;
        recipe.id = QStringLiteral("scene-%1").arg(i);
        recipe.name = QStringLiteral("Scene %1").arg(i);
        recipe.author = QStringLiteral("Author %1").arg(i % 37);
        recipe.description = QStringLiteral("A generated scene for the loading benchmark.");
        recipe.license = QStringLiteral("CC BY 4.0");
        recipe.tags = QStringList{tagPool.at(i % 200), tagPool.at((i * 13) % 200), tagPool.at((i * 71) % 200)};
        recipe.flags = (1 << (i % 5)) & 15;
        if (!user && i % 97 == 1)
            recipe.flags |= CScene::FlagHidden;
        recipe.relicensing = i % 3 != 0;
        if (i % 10 != 0) { // one scene in ten has no date
            recipe.created.year = quint16(2010 + i % 12);
            recipe.created.month = quint16(1 + i % 12);
            recipe.created.day = quint16(1 + i % 28);
            recipe.created.hour = quint16(i % 24);
            recipe.created.minute = quint16(i % 60);
            recipe.created.second = quint16((i * 7) % 60);
        }
        recipe.thumbnailSize = QSize();
        recipe.extraMembers.insert(QStringLiteral("thumbnail.jpg"), thumbnail);
        recipe.extraMembers.insert(QStringLiteral("content.bin"), content);
        const QString path = QStringLiteral("%1/%2/scenes/group%3/set%4/Scene%5.vxc")
                                 .arg(root, user ? QStringLiteral("user") : QStringLiteral("app"))
                                 .arg(i % 40).arg(i % 5).arg(i);
        if (!SceneFactory::write(path, recipe))
            qFatal("cannot write %s", qPrintable(path));
    }
}

// The bare cost: open every archive and read its scene.json, nothing else.
qint64 bareReads(const QStringList &files)
{
    qint64 bytes = 0;
    for (const QString &file : files) {
        QuaZip zip(file);
        if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QStringLiteral("scene.json")))
            continue;
        QuaZipFile member(&zip);
        if (member.open(QIODevice::ReadOnly))
            bytes += member.readAll().size();
    }
    return bytes;
}

double ms(QElapsedTimer &timer)
{
    const double result = timer.nsecsElapsed() / 1e6;
    timer.restart();
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    QTextStream out(stdout);

    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    generate(dir.path(), count);
    out << "generated " << count << " scene files in " << ms(timer) << " ms\n";

    qputenv("VELMOR_APP_PATH", QFile::encodeName(dir.path() + QStringLiteral("/app")));
    qputenv("VELMOR_USER_PATH", QFile::encodeName(dir.path() + QStringLiteral("/user")));
    gApp = new CAppTypeQt(nullptr, QStringLiteral("logbench.txt"));
    const QString userScenes = dir.path() + QStringLiteral("/user/scenes");
    const QString appScenes = dir.path() + QStringLiteral("/app/scenes");

    // Warm the file cache for both passes alike.
    bareReads(CatalogueLoader::findSceneFiles(userScenes) + CatalogueLoader::findSceneFiles(appScenes));
    resetPeakResident();

    timer.restart();
    const QStringList all = CatalogueLoader::findSceneFiles(userScenes) + CatalogueLoader::findSceneFiles(appScenes);
    const qint64 bytes = bareReads(all);
    const double bare = ms(timer);
    const long bareHwm = peakResidentKiB();

    timer.restart();
    const QStringList userFiles = CatalogueLoader::findSceneFiles(userScenes);
    const QStringList appFiles = CatalogueLoader::findSceneFiles(appScenes);
    const double walking = ms(timer);
    QList<CSceneViewModel *> scenes = CatalogueLoader::loadScenes(userFiles, appFiles);
    const double loading = ms(timer);
    CatalogueLoader::sortNewestFirst(scenes);
    const double sorting = ms(timer);
    CatalogueLoader::Catalogue catalogue;
    catalogue.scenes = scenes;
    catalogue.playlists = CatalogueLoader::loadPlaylists();
    const double playlists = ms(timer);
    catalogue.tags = CatalogueLoader::makeTags(CatalogueLoader::countTags(scenes));
    const double tags = ms(timer);
    auto *mainViewModel = new CMainViewModel;
    timer.restart();
    CatalogueLoader::handOver(mainViewModel, catalogue);
    const double handOver = ms(timer);
    const double total = walking + loading + sorting + playlists + tags + handOver;

    out << "scene files: " << all.size() << " (" << scenes.size() << " listed, "
        << all.size() - scenes.size() << " hidden), scene.json bytes: " << bytes << "\n";
    out << "bare reads (walk + open + read scene.json): " << bare << " ms\n";
    out << "catalogue loading: " << total << " ms\n";
    out << "  walking       " << walking << " ms\n";
    out << "  loading       " << loading << " ms\n";
    out << "  sorting       " << sorting << " ms\n";
    out << "  playlists     " << playlists << " ms\n";
    out << "  tag counting  " << tags << " ms (" << catalogue.tags.size() << " tags)\n";
    out << "  hand-over     " << handOver << " ms\n";
    out << "ratio loading / bare reads: " << total / bare << " (aim: at most 1.5)\n";
    out << "peak resident memory: " << peakResidentKiB() / 1024.0 << " MB (after bare reads: "
        << bareHwm / 1024.0 << " MB; aim: under 150 MB)\n";
    return 0;
}
