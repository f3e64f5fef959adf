// Large active playlists: start-up and quit of the catalogue and playlists as the
// Configuration program does them (load the catalogue, hand it over, which activates the
// playlist to run; at quit store the active playlist and save the configuration), on a
// generated catalogue, with
//   - an empty active playlist (the floor),
//   - an active scene selection of M scenes spread over the catalogue,
//   - an empty active playlist, "Select all" on the whole catalogue, then quit.
// Each case runs R times, interleaved; the medians and their ratios to the floor are printed.
//
// Usage: bench_playlists [--large] [--scenes N] [--playlist M] [--runs R] [--data DIR]
//   default N = 10,000 and M = 5,000; --large: N = 100,000 and M = 25,000.

#include "bench/common/BenchCatalogue.h"
#include "bench/common/BenchFigures.h"
#include "config/CConfigViewModel.h"
#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "engine/CPlaylist.h"
#include "shell/CatalogueLoader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace {

QList<CPlaylistEntry *> &listFor(CPlaylist &playlist, int flags)
{
    if (flags & 1)
        return playlist.m_background;
    if (flags & 2)
        return playlist.m_foreground;
    if (flags & 4)
        return playlist.m_postprocessing;
    if (flags & 8)
        return playlist.m_transition;
    return playlist.m_standalone;
}

// Writes the playlist "Empty" and the playlist "Large" of (about) size listed scenes, spread
// evenly over the catalogue, each in the list of its type, as the programs write them.
void writePlaylists(const BenchCatalogue &catalogue, int size)
{
    const QString folder = catalogue.userPath() + QStringLiteral("/playlists");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    CPlaylist empty;
    empty.Save(folder + QStringLiteral("/Empty.vxp"));
    CPlaylist large;
    const double step = double(catalogue.count()) / size;
    for (int k = 0; k < size; ++k) {
        int i = int(k * step);
        while (i < catalogue.count() - 1 && !BenchCatalogue::isListed(i))
            ++i;
        auto *entry = new CPlaylistEntry;
        entry->id = catalogue.sceneId(i);
        entry->file = catalogue.scenePath(i);
        entry->sceneFlags = BenchCatalogue::sceneFlags(i);
        listFor(large, entry->sceneFlags).append(entry);
    }
    large.Save(folder + QStringLiteral("/Large.vxp"));
}

struct RunTimes
{
    BenchTime start;
    BenchTime quit;
    int selected = 0;
};

// One start and quit with the playlist to run named; selectAll between them.
RunTimes run(const QString &playlistToRun, bool selectAll)
{
    RunTimes times;
    gApp->m_cfg->playlistToRun = playlistToRun;
    BenchClock clock;
    auto *viewModel = new CConfigViewModel;
    CatalogueLoader::load(viewModel);
    times.start = clock.elapsed();
    clock.restart();
    if (selectAll)
        viewModel->selectAllScenes();
    viewModel->storeActivePlaylist();
    gApp->m_cfg->Save(gApp->m_cfgFilePath);
    times.quit = clock.elapsed();
    times.selected = viewModel->scenesSelected();

    // The programs never free their catalogue; the benchmark does, between runs.
    QObjectListModel *allScenes = viewModel->allScenes();
    const QList<QObject *> scenes = allScenes->objectList();
    const QList<CPlaylistViewModel *> playlists = viewModel->playlists();
    const QList<CTagViewModel *> tags = viewModel->tags();
    delete viewModel;
    delete allScenes;
    qDeleteAll(scenes);
    qDeleteAll(playlists);
    qDeleteAll(tags);
    return times;
}

BenchTime sum(const BenchTime &a, const BenchTime &b)
{
    return {a.cpuMs + b.cpuMs, a.wallMs + b.wallMs};
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv); // the generator draws a thumbnail
    QStringList arguments = application.arguments();
    const bool large = arguments.contains(QStringLiteral("--large"));
    int playlistSize = large ? 25000 : 5000;
    const int sizeAt = arguments.indexOf(QStringLiteral("--playlist"));
    if (sizeAt > 0) {
        playlistSize = arguments.value(sizeAt + 1).toInt();
        arguments.erase(arguments.begin() + sizeAt, arguments.begin() + std::min(sizeAt + 2, int(arguments.size())));
    }
    const BenchOptions options = BenchOptions::parse(arguments, 10000, 100000);
    const BenchCatalogue catalogue(options.data, options.scenes);
    catalogue.useAsInstallation();
    playlistSize = std::min(playlistSize, options.scenes / 2);
    writePlaylists(catalogue, playlistSize);
    gApp = new CAppTypeQt(nullptr, QStringLiteral("logbench.txt"));
    const QString folder = catalogue.userPath() + QStringLiteral("/playlists/");

    BenchSeries emptyStart(QStringLiteral("start + quit, empty playlist"));
    BenchSeries largeStart(QStringLiteral("start + quit, %1-scene playlist").arg(playlistSize));
    BenchSeries largeActivation(QStringLiteral("  of which start"));
    BenchSeries largeQuit(QStringLiteral("  of which quit"));
    BenchSeries selectAll(QStringLiteral("\"Select all\" + quit"));
    int largeSelected = 0;
    int allSelected = 0;

    BenchPrint::line(QStringLiteral("catalogue of %1 scenes, active playlist of %2 scenes, %3 runs each")
                         .arg(options.scenes).arg(playlistSize).arg(options.runs));
    run(folder + QStringLiteral("Empty.vxp"), false); // warms the file cache
    for (int i = 0; i < options.runs; ++i) {
        const RunTimes empty = run(folder + QStringLiteral("Empty.vxp"), false);
        emptyStart.add(sum(empty.start, empty.quit));
        const RunTimes full = run(folder + QStringLiteral("Large.vxp"), false);
        largeStart.add(sum(full.start, full.quit));
        largeActivation.add(full.start);
        largeQuit.add(full.quit);
        largeSelected = full.selected;
        writePlaylists(catalogue, playlistSize); // "Select all" rewrites Empty.vxp
        const RunTimes all = run(folder + QStringLiteral("Empty.vxp"), true);
        selectAll.add(all.quit);
        allSelected = all.selected;
        writePlaylists(catalogue, playlistSize);
    }

    BenchPrint::series(emptyStart);
    BenchPrint::series(largeStart);
    BenchPrint::series(largeActivation);
    BenchPrint::series(largeQuit);
    BenchPrint::series(selectAll);
    BenchPrint::line(QStringLiteral("ratios:"));
    BenchPrint::ratio(largeStart, emptyStart, 1.3);
    BenchPrint::goalMs(selectAll, 1000);
    BenchPrint::line(QStringLiteral("scenes selected: %1 with the large playlist, %2 after \"Select all\"")
                         .arg(largeSelected).arg(allSelected));
    BenchPrint::line(QStringLiteral("peak resident memory: %1 MB").arg(BenchPrint::peakResidentMB(), 0, 'f', 1));
    // A playlist that lost scenes on the way would make the figures meaningless.
    return largeSelected == playlistSize && allSelected > 0 ? 0 : 1;
}
