/*
 * Builds, or reuses, a benchmark catalogue of generated scene files, and parses the command line
 * that the benchmarks share. The constructor regenerates only when the mark file under the root
 * cannot be read or differs from the generator version and scene count. generate wipes the root,
 * writes every scene through a staging folder and writes the mark last. The index helpers derive
 * each scene's id, path and flags from its number alone, so benchmarks can predict what was
 * generated without reading any file.
 */
#include "bench/common/BenchCatalogue.h"

#include "engine/CScene.h"
#include "tools/fixtures/SceneFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Raised whenever what the generator writes changes, so that old catalogues are remade.
constexpr int kGeneratorVersion = 1;

QString markPath(const QString &root)
{
    return root + QStringLiteral("/generated");
}

QByteArray markText(int count)
{
    // For version 1 and 10,000 scenes the mark reads "1 10000\n"; a change in either value makes
    // the constructor regenerate.
    return QByteArray::number(kGeneratorVersion) + ' ' + QByteArray::number(count) + '\n';
}

} // namespace

// Each count gets its own folder, for example scenes-10000, so catalogues of different sizes live
// side by side.
BenchCatalogue::BenchCatalogue(const QString &dataFolder, int count)
    : m_root(QDir(dataFolder).absoluteFilePath(QStringLiteral("scenes-%1").arg(count)))
    , m_count(count)
{
    QFile mark(markPath(m_root));
    // The whole file must match. A missing mark fails the open, readAll is skipped, and generation
    // follows.
    if (mark.open(QIODevice::ReadOnly) && mark.readAll() == markText(count))
        return;
    mark.close();
    generate();
}

QString BenchCatalogue::sceneId(int i) const
{
    return QStringLiteral("scene-%1").arg(i);
}

QString BenchCatalogue::scenePath(int i) const
{
    // Even numbers go under user and odd numbers under app, so scene 123 lands at
    // root/app/scenes/group3/set3/Scene123.vxc.
    return QStringLiteral("%1/%2/scenes/group%3/set%4/Scene%5.vxc")
        .arg(m_root, isUserScene(i) ? QStringLiteral("user") : QStringLiteral("app"))
        .arg(i % 40)
        .arg(i % 5)
        .arg(i);
}

int BenchCatalogue::sceneFlags(int i)
{
    // Scene 7 gets 1 << 2 = 4; scene 4 gets 1 << 4 = 16, which the mask clears to 0.
    int flags = (1 << (i % 5)) & 15; // every fifth scene is standalone
    // Only installed (odd) scenes can be hidden: scene 1 is hidden, while scene 98 is a user scene
    // and is not.
    if (!isUserScene(i) && i % 97 == 1)
        flags |= CScene::FlagHidden;
    return flags;
}

bool BenchCatalogue::isListed(int i)
{
    return !(sceneFlags(i) & CScene::FlagHidden);
}

void BenchCatalogue::useAsInstallation() const
{
    qputenv("VELMOR_APP_PATH", QFile::encodeName(appPath()));
    qputenv("VELMOR_USER_PATH", QFile::encodeName(userPath()));
}

void BenchCatalogue::generate() const
{
    std::printf("generating %d scene files into %s (made once, reused by later runs)\n", m_count,
                qPrintable(m_root));
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    // The wipe comes first because QFile::copy does not overwrite an existing file, so a leftover
    // scene would make its copy fail.
    QDir(m_root).removeRecursively();
    QFile::remove(markPath(m_root));

    // With an empty template QTemporaryDir uses the system temporary folder, and it removes the
    // staging folder when it goes out of scope.
    QTemporaryDir staging(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/velmor-bench-XXXXXX")
                                                                    : QString());
    const QByteArray thumbnail = SceneFactory::thumbnailJpeg(QSize(160, 90), QColor(40, 90, 160), QString());
    QStringList tagPool;
    for (int i = 0; i < 200; ++i)
        tagPool << QStringLiteral("Tag%1").arg(i);

    for (int i = 0; i < m_count; ++i) {
        SceneRecipe recipe;
        recipe.id = sceneId(i);
        recipe.name = QStringLiteral("Scene %1").arg(i);
        recipe.author = QStringLiteral("Author %1").arg(i % 37);
        recipe.description = QStringLiteral("A generated scene for the benchmarks.");
        recipe.license = QStringLiteral("CC BY 4.0");
        // Three picks from the pool of 200 can repeat: scene 20 gets Tag20, Tag60 and Tag20.
        recipe.tags = QStringList{tagPool.at(i % 200), tagPool.at((i * 13) % 200), tagPool.at((i * 71) % 200)};
        recipe.flags = sceneFlags(i);
        recipe.relicensing = i % 3 != 0;
        if (i % 10 != 0) { // one scene in ten has no date
            // Days stop at 28 so that the date is valid in every month, and months run from 1 to
            // 12.
            recipe.created.year = quint16(2010 + i % 12);
            recipe.created.month = quint16(1 + i % 12);
            recipe.created.day = quint16(1 + i % 28);
            recipe.created.hour = quint16(i % 24);
            recipe.created.minute = quint16(i % 60);
            recipe.created.second = quint16((i * 7) % 60);
        }
        recipe.thumbnailSize = QSize();
        recipe.extraMembers.insert(QStringLiteral("thumbnail.jpg"), thumbnail);
        // The factory saves each file durably; made in memory first and copied, a hundred
        // thousand files do not wait for the disk one by one.
        const QString staged = staging.filePath(QStringLiteral("scene.vxc"));
        // The chain stops at the first failing step. Removing the staged file keeps its name free
        // for the next scene. Any failure exits with status 1 before the mark exists.
        if (!SceneFactory::write(staged, recipe) || !QDir().mkpath(QFileInfo(scenePath(i)).path())
            || !QFile::copy(staged, scenePath(i)) || !QFile::remove(staged)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(scenePath(i)));
            std::exit(1);
        }
        if ((i + 1) % 10000 == 0) {
            std::printf("  %d files, %.0f s\n", i + 1, timer.elapsed() / 1000.0);
            std::fflush(stdout);
        }
    }
    QDir().mkpath(userPath() + QStringLiteral("/playlists"));
    QFile mark(markPath(m_root));
    // Because the mark is written only after every file, a catalogue cut short is remade on the
    // next run.
    if (!mark.open(QIODevice::WriteOnly) || mark.write(markText(m_count)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(markPath(m_root)));
        std::exit(1);
    }
    std::printf("generated in %.0f s\n", timer.elapsed() / 1000.0);
}

BenchOptions BenchOptions::parse(const QStringList &arguments, int defaultScenes, int largeScenes)
{
    BenchOptions options;
    options.scenes = defaultScenes;
    options.data = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    // Index 0 is the program name. A missing value reads as an empty string and converts to 0, so
    // --runs without R becomes 5. Later options override earlier ones: --large --scenes 500 gives
    // 500.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const QString value = arguments.value(i + 1);
        if (argument == QLatin1String("--large")) {
            options.scenes = largeScenes;
        } else if (argument == QLatin1String("--scenes")) {
            options.scenes = value.toInt();
            ++i;
        } else if (argument == QLatin1String("--runs")) {
            options.runs = std::max(5, value.toInt());
            ++i;
        } else if (argument == QLatin1String("--data")) {
            options.data = value;
            ++i;
        } else {
            std::fprintf(stderr, "usage: %s [--large] [--scenes N] [--runs R (>= 5)] [--data DIR]\n",
                         qPrintable(arguments.first()));
            std::exit(2);
        }
    }
    // This also catches --scenes with no value or a non-numeric one, which toInt turns into 0; the
    // program exits without a message.
    if (options.scenes <= 0)
        std::exit(2);
    return options;
}
