// Catalogue loading at start-up on a generated catalogue (see bench/common/BenchCatalogue):
// what both programs do before their window shows (walk both scene folders, load every
// scene, sort, list the playlists, count the tags, hand everything to the main view model),
// against the floor: a bare loop that walks both folders and opens every archive and reads
// and parses its scene.json with QuaZip, nothing else. The two run interleaved, R times
// each, with the file cache warm; the medians, their ratio and each step of the loading
// are printed, with the peak resident memory.
//
// Usage: bench_loading [--large] [--scenes N] [--runs R] [--data DIR]

#include "bench/common/BenchCatalogue.h"
#include "bench/common/BenchFigures.h"
#include "engine/CAppTypeQt.h"
#include "shell/CatalogueLoader.h"
#include "studio/CMainViewModel.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QJsonDocument>

#include <quazip.h>
#include <quazipfile.h>

namespace {

QStringList walk(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.vxc")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// The floor: every scene.json read and parsed, nothing kept.
int floorRun(const BenchCatalogue &catalogue)
{
    int parsed = 0;
    const QStringList files = walk(catalogue.userPath() + QStringLiteral("/scenes"))
        + walk(catalogue.appPath() + QStringLiteral("/scenes"));
    for (const QString &file : files) {
        QuaZip zip(file);
        if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QStringLiteral("scene.json")))
            continue;
        QuaZipFile member(&zip);
        if (member.open(QIODevice::ReadOnly) && QJsonDocument::fromJson(member.readAll()).isObject())
            ++parsed;
    }
    return parsed;
}

struct Steps
{
    BenchSeries walking{QStringLiteral("  walking")};
    BenchSeries loading{QStringLiteral("  loading scenes")};
    BenchSeries sorting{QStringLiteral("  sorting")};
    BenchSeries playlists{QStringLiteral("  playlists")};
    BenchSeries tags{QStringLiteral("  tag counting")};
    BenchSeries handOver{QStringLiteral("  hand-over")};
};

// The catalogue loading of start-up, step by step; returns the scenes listed.
int loadingRun(Steps &steps, BenchTime *total)
{
    BenchClock whole;
    BenchClock clock;
    const QStringList userFiles = CatalogueLoader::findSceneFiles(gApp->ResolvePath(CPath(QStringLiteral("[userpath]scenes"))));
    const QStringList appFiles = CatalogueLoader::findSceneFiles(gApp->ResolvePath(CPath(QStringLiteral("[apppath]scenes"))));
    steps.walking.add(clock.elapsed());
    clock.restart();
    CatalogueLoader::Catalogue catalogue;
    catalogue.scenes = CatalogueLoader::loadScenes(userFiles, appFiles);
    steps.loading.add(clock.elapsed());
    clock.restart();
    CatalogueLoader::sortNewestFirst(catalogue.scenes);
    steps.sorting.add(clock.elapsed());
    clock.restart();
    catalogue.playlists = CatalogueLoader::loadPlaylists();
    steps.playlists.add(clock.elapsed());
    clock.restart();
    catalogue.tags = CatalogueLoader::makeTags(CatalogueLoader::countTags(catalogue.scenes));
    steps.tags.add(clock.elapsed());
    auto *mainViewModel = new CMainViewModel;
    clock.restart();
    CatalogueLoader::handOver(mainViewModel, catalogue);
    steps.handOver.add(clock.elapsed());
    *total = whole.elapsed();

    const int listed = catalogue.scenes.size();
    QObjectListModel *allScenes = mainViewModel->allScenes();
    delete mainViewModel; // and with it the tag list model
    delete allScenes;
    qDeleteAll(catalogue.scenes);
    qDeleteAll(catalogue.playlists);
    return listed;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const BenchOptions options = BenchOptions::parse(application.arguments(), 10000, 100000);
    const BenchCatalogue catalogue(options.data, options.scenes);
    catalogue.useAsInstallation();
    gApp = new CAppTypeQt(nullptr, QStringLiteral("logbench.txt"));

    BenchSeries floor(QStringLiteral("floor: walk, open, read and parse scene.json"));
    BenchSeries loading(QStringLiteral("catalogue loading"));
    Steps steps;
    int parsed = floorRun(catalogue); // warms the file cache for both alike
    int listed = 0;
    BenchPrint::line(QStringLiteral("catalogue of %1 scenes, %2 runs each").arg(options.scenes).arg(options.runs));
    for (int i = 0; i < options.runs; ++i) {
        BenchClock clock;
        parsed = floorRun(catalogue);
        floor.add(clock.elapsed());
        BenchTime total;
        listed = loadingRun(steps, &total);
        loading.add(total);
    }

    BenchPrint::series(floor);
    BenchPrint::series(loading);
    for (const BenchSeries *step : {&steps.walking, &steps.loading, &steps.sorting, &steps.playlists, &steps.tags,
                                    &steps.handOver})
        BenchPrint::series(*step);
    BenchPrint::line(QStringLiteral("ratios:"));
    BenchPrint::ratio(loading, floor, 1.2);
    BenchPrint::line(QStringLiteral("scene files parsed by the floor: %1, scenes listed: %2").arg(parsed).arg(listed));
    BenchPrint::line(QStringLiteral("peak resident memory: %1 MB").arg(BenchPrint::peakResidentMB(), 0, 'f', 1));
    return listed > 0 ? 0 : 1;
}
