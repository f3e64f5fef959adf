// Measures the catalogue search and tag filter of the Studio over 10,000 scene view
// models built from generated scene files, beside a plain loop that applies the same
// test to the same data. Prints the time per call of each and their ratio.
//
// Usage: bench_search [scene count]

#include "catalogue/CCatalogueOperations.h"
#include "catalogue/CSceneViewModel.h"
#include "catalogue/CScenesFilterViewModel.h"
#include "catalogue/CTagViewModel.h"
#include "models/QObjectListModel.h"
#include "tools/fixtures/SceneFactory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

const QStringList kWords = {
    QStringLiteral("Aurora"), QStringLiteral("Crystal"), QStringLiteral("Neon"), QStringLiteral("Wave"),
    QStringLiteral("Ocean"), QStringLiteral("Pulse"), QStringLiteral("Fractal"), QStringLiteral("Ember"),
    QStringLiteral("Tunnel"), QStringLiteral("Nebula"), QStringLiteral("Glitch"), QStringLiteral("Prism"),
    QStringLiteral("Vortex"), QStringLiteral("Lattice"), QStringLiteral("Drift"), QStringLiteral("Bloom"),
};
const QStringList kTags = {
    QStringLiteral("Calm"), QStringLiteral("Abstract"), QStringLiteral("Nature"), QStringLiteral("Urban"),
    QStringLiteral("Retro"), QStringLiteral("Fast"), QStringLiteral("Dark"), QStringLiteral("Colourful"),
};
// Typed one character after another, as a user does in the search field.
const QStringList kQueries = {QStringLiteral("crystal w"), QStringLiteral("NEB"), QStringLiteral("ulse 12")};
const QStringList kSelectedTags = {QStringLiteral("Calm"), QStringLiteral("Foreground"), QStringLiteral("Retro")};

// Time per call of the best round: the machine is shared, and the best round is the one
// least disturbed by others.
struct Figures
{
    double millisecondsPerCall = 0.0; // of the best round
    int calls = 0;
};

Figures measure(int rounds, const std::function<int()> &round)
{
    Figures figures;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        const int calls = round();
        const double perCall = timer.nsecsElapsed() / 1e6 / calls;
        if (i == 0 || perCall < figures.millisecondsPerCall)
            figures.millisecondsPerCall = perCall;
        figures.calls += calls;
    }
    return figures;
}

void print(const char *what, const Figures &catalogue, const Figures &loop)
{
    std::printf("%-10s catalogue %8.3f ms/call   plain loop %8.3f ms/call   ratio %5.2f   (%d calls)\n",
                what, catalogue.millisecondsPerCall, loop.millisecondsPerCall,
                loop.millisecondsPerCall > 0 ? catalogue.millisecondsPerCall / loop.millisecondsPerCall : 0.0,
                catalogue.calls);
}

// Writes count generated scene files into dir and makes a view model of each; false
// (after saying which) when a file cannot be written.
bool makeScenes(const QTemporaryDir &dir, int count, QList<QObject *> *objects)
{
    QRandomGenerator random(20161226);
    for (int i = 0; i < count; ++i) {
        SceneRecipe recipe;
        recipe.name = kWords.at(random.bounded(kWords.size())) + QLatin1Char(' ')
            + kWords.at(random.bounded(kWords.size())).toLower() + QLatin1Char(' ') + QString::number(i);
        recipe.author = QStringLiteral("Author %1").arg(i % 97);
        recipe.tags = QStringList{kTags.at(random.bounded(kTags.size())), kTags.at(random.bounded(kTags.size()))};
        recipe.flags = 1 << random.bounded(5); // 16: standalone
        recipe.relicensing = random.bounded(10) != 0;
        recipe.thumbnailSize = QSize();
        const QString path = dir.filePath(QStringLiteral("scenes/%1.vxc").arg(i));
        if (!SceneFactory::write(path, recipe)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
        objects->append(new CSceneViewModel(path, i % 3 != 0));
    }
    return true;
}

// What the plain loop works on: the scenes' data, copied out once.
struct PlainScenes
{
    explicit PlainScenes(const QList<QObject *> &objects)
    {
        for (QObject *object : objects) {
            auto *scene = static_cast<CSceneViewModel *>(object);
            names.append(scene->name());
            tags.append(scene->tags());
            types.append(scene->type());
            relicensing.append(scene->relicensingPossible());
        }
    }

    QStringList names;
    QList<QStringList> tags;
    QStringList types;
    QList<bool> relicensing;
};

// The search as it is typed, then cleared; rows adds up what the filter shows after each query.
Figures measureSearch(int rounds, CCatalogueOperations &catalogue, int *rows)
{
    int shownRows = 0;
    return measure(rounds, [&] {
        int calls = 0;
        for (const QString &query : kQueries) {
            for (int length = 1; length <= query.size(); ++length, ++calls) {
                catalogue.searchScenes(query.left(length));
                shownRows = catalogue.filter()->rowCount(); // as a view does
            }
            *rows += shownRows;
        }
        catalogue.searchScenes(QString());
        shownRows = catalogue.filter()->rowCount();
        return calls + 1;
    });
}

Figures measureSearchLoop(int rounds, const PlainScenes &scenes, QVector<int> &shown, int *rows)
{
    return measure(rounds, [&] {
        int calls = 0;
        auto apply = [&](const QString &text) {
            shown.clear();
            for (int row = 0; row < scenes.names.size(); ++row) {
                if (text.isEmpty() || scenes.names.at(row).contains(text, Qt::CaseInsensitive))
                    shown.append(row);
            }
            ++calls;
        };
        for (const QString &query : kQueries) {
            for (int length = 1; length <= query.size(); ++length)
                apply(query.left(length));
            *rows += shown.size();
        }
        apply(QString());
        return calls;
    });
}

// Each tag selected and deselected again; rows adds up what the filter shows while it is selected.
Figures measureSelect(int rounds, CCatalogueOperations &catalogue, int *rows)
{
    return measure(rounds, [&] {
        int calls = 0;
        for (const QString &tag : kSelectedTags) {
            catalogue.selectTag(tag, true);
            *rows += catalogue.filter()->rowCount();
            catalogue.selectTag(tag, false);
            catalogue.filter()->rowCount(); // as a view does
            calls += 2;
        }
        return calls;
    });
}

Figures measureSelectLoop(int rounds, const PlainScenes &scenes, QVector<int> &shown, int *rows)
{
    return measure(rounds, [&] {
        int calls = 0;
        auto apply = [&](const QStringList &selected) {
            shown.clear();
            for (int row = 0; row < scenes.names.size(); ++row) {
                bool pass = true;
                for (const QString &tag : selected) {
                    if (!scenes.relicensing.at(row)
                        || (tag != scenes.types.at(row) && !scenes.tags.at(row).contains(tag))) {
                        pass = false;
                        break;
                    }
                }
                if (pass)
                    shown.append(row);
            }
            ++calls;
        };
        for (const QString &tag : kSelectedTags) {
            apply(QStringList{tag});
            *rows += shown.size();
            apply(QStringList());
        }
        return calls;
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv); // the scene factory draws thumbnails
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    // Scene files are saved durably (synced); on a memory file system that costs nothing.
    QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                          ? QStringLiteral("/dev/shm/velmor-bench-XXXXXX") : QString());
    if (!dir.isValid() || count <= 0)
        return 1;

    QElapsedTimer timer;
    timer.start();
    QList<CTagViewModel *> tags;
    for (const QString &tag : kTags + QStringList{QStringLiteral("Foreground"), QStringLiteral("User")})
        tags.append(new CTagViewModel(tag, 1.0f));
    QList<QObject *> objects;
    if (!makeScenes(dir, count, &objects))
        return 1;
    QObjectListModel allScenes;
    allScenes.setObjectList(objects);
    CCatalogueOperations catalogue([&tags] { return tags; });
    catalogue.setAllScenes(&allScenes);
    std::printf("catalogue of %d scenes built in %.1f s\n", count, timer.nsecsElapsed() / 1e9);

    const PlainScenes plain(objects);
    QVector<int> shown;
    shown.reserve(count);

    const int rounds = 10;
    int catalogueRows = 0;
    int loopRows = 0;
    const Figures search = measureSearch(rounds, catalogue, &catalogueRows);
    const Figures searchLoop = measureSearchLoop(rounds, plain, shown, &loopRows);
    const Figures select = measureSelect(5 * rounds, catalogue, &catalogueRows);
    const Figures selectLoop = measureSelectLoop(5 * rounds, plain, shown, &loopRows);

    print("search", search, searchLoop);
    print("selectTag", select, selectLoop);
    if (catalogueRows != loopRows) {
        std::fprintf(stderr, "the catalogue showed %d rows in all, the plain loop %d\n", catalogueRows, loopRows);
        return 1;
    }
    return 0;
}
