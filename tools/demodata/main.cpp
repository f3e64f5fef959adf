// Lays the demo installation into the folder given on the command line: scenes of every
// type with drawn thumbnails in nested folders, the special background scene and a few
// playlists. The output depends only on this program and the output folder.
//
//   velmor-demodata FOLDER                        the whole installation
//   velmor-demodata --playlists-for PATH FOLDER   only FOLDER/playlists, for an installation
//                                                 that will live in PATH (an install step
//                                                 writes them); the playlists name their
//                                                 scenes by "[apppath]" paths, so they are
//                                                 the same for any PATH and keep working
//                                                 when the installation moves
#include "engine/CPlaylist.h"
#include "engine/CScene.h"
#include "tools/fixtures/SceneFactory.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QTextStream>

namespace {

struct DemoScene
{
    const char *path; // below scenes/
    const char *id;
    const char *name;
    const char *author;
    const char *license;
    const char *tags; // comma-separated
    int flags;
    bool relicensing;
    CSceneDate created;
    QRgb color;
    const char *description;
};

const int BG = CScene::FlagBackground;
const int FG = CScene::FlagForeground;
const int PP = CScene::FlagPostprocessing;
const int TR = CScene::FlagTransition;
const int SA = 0;
const int HIDDEN = CScene::FlagHidden;

const DemoScene kScenes[] = {
    {"backgrounds/AuroraRibbons.vxc", "velmor.demo.aurora-ribbons", "Aurora Ribbons", "Jana Novakova", "CC BY 4.0",
     "Calm,Light,Nature", BG, true, {2016, 12, 26, 10, 0, 1}, qRgb(32, 110, 170),
     "Slow ribbons of polar light that swell with the bass."},
    {"backgrounds/StarfieldDrift.vxc", "velmor.demo.starfield-drift", "Starfield Drift", "Tomas Lind", "CC BY-SA 4.0",
     "Space,Calm", BG, true, {2016, 12, 26, 10, 0, 0}, qRgb(20, 30, 80),
     "A field of stars drifting towards the viewer; the tempo sets the speed."},
    {"backgrounds/space/NebulaBloom.vxc", "velmor.demo.nebula-bloom", "Nebula Bloom", "Ana Ribeiro", "CC BY-NC 3.0",
     "Space,Colourful", BG, false, {2018, 3, 14, 21, 15, 0}, qRgb(120, 40, 140),
     "Clouds of gas that bloom on every beat."},
    {"foregrounds/NeonRings.vxc", "velmor.demo.neon-rings", "Neon Rings", "Tomas Lind", "CC BY 3.0",
     "Neon,Geometric,Beat", FG, true, {2019, 7, 4, 18, 30, 0}, qRgb(200, 40, 150),
     "Concentric rings that pulse with the kick drum."},
    {"foregrounds/SpectrumBars.vxc", "velmor.demo.spectrum-bars", "Spectrum Bars", "Mika Saarinen", "CC0",
     "Spectrum,Classic,Beat", FG, true, {2020, 2, 29, 12, 0, 0}, qRgb(30, 150, 90),
     "The classic: one bar per frequency band."},
    {"foregrounds/particles/FireflySwarm.vxc", "velmor.demo.firefly-swarm", "Firefly Swarm", "Ana Ribeiro",
     "CC BY-NC-SA 4.0", "Particles,Nature,Calm", FG | TR, false, {2021, 5, 9, 22, 45, 30}, qRgb(150, 130, 30),
     "Thousands of fireflies that follow the melody."},
    {"postprocessing/ChromaticShift.vxc", "velmor.demo.chromatic-shift", "Chromatic Shift", "Lea Brandt",
     "CC BY-ND 4.0", "Glitch,Colourful", PP, false, {2017, 10, 31, 23, 59, 59}, qRgb(170, 50, 60),
     "Splits the colour channels on loud passages."},
    {"postprocessing/VhsTape.vxc", "velmor.demo.vhs-tape", "VHS Tape", "Mika Saarinen", "CC BY-NC-ND 3.0",
     "Glitch,Retro", PP, true, {2022, 8, 15, 9, 5, 0}, qRgb(90, 80, 120),
     "Tape wobble, tracking noise and bleeding colours."},
    {"postprocessing/KaleidoMirror.vxc", "velmor.demo.kaleido-mirror", "Kaleido Mirror", "Lea Brandt", "CC BY 4.0",
     "Geometric,Psychedelic", PP, true, {0, 0, 0, 0, 0, 0}, qRgb(60, 140, 160),
     "Mirrors the picture into a turning kaleidoscope. (This scene carries no date.)"},
    {"transitions/CrossFade.vxc", "velmor.demo.cross-fade", "Cross Fade", "Velmor Team", "CC0",
     "Smooth", TR, true, {2015, 1, 1, 0, 0, 0}, qRgb(110, 110, 130),
     "Blends one scene into the next."},
    {"transitions/PixelWipe.vxc", "velmor.demo.pixel-wipe", "Pixel Wipe", "Jana Novakova", "CC BY 4.0",
     "Retro,Beat", TR, false, {2023, 11, 20, 16, 20, 0}, qRgb(40, 160, 200),
     "Replaces the picture block by block on the beat."},
    {"standalone/OceanPulse.vxc", "velmor.demo.ocean-pulse", "Ocean Pulse", "Kai Moana", "CC BY-SA 3.0",
     "Nature,Calm,Water", SA, true, {2024, 6, 21, 5, 30, 0}, qRgb(20, 90, 130),
     "Waves rolling in time with the music. Shown on its own."},
    {"standalone/city/CityLightsAtNight.vxc", "velmor.demo.city-lights", "City Lights at Night", "Kai Moana",
     "CC BY-NC 4.0", "Urban,Neon", SA, false, {2025, 1, 10, 20, 0, 0}, qRgb(70, 40, 110),
     "A skyline whose windows light up with the beat."},
    {"legacy/OldPlasma.vxc", "velmor.demo.old-plasma", "Old Plasma", "Velmor Team", "CC BY 3.0",
     "Retro,Colourful", BG | HIDDEN, true, {2014, 5, 5, 14, 0, 0}, qRgb(160, 70, 30),
     "Retired: kept for old playlists, hidden from the catalogue."},
    {"special/PostprocessingBackground.vxc", "velmor.special.postprocessing-background", "Post-processing Background",
     "Velmor Team", "CC0", "", BG | HIDDEN, true, {2015, 1, 1, 0, 0, 0}, qRgb(60, 60, 70),
     "The background the player shows under a post-processing scene that is previewed alone."},
};

const DemoScene &scene(const char *id)
{
    for (const DemoScene &s : kScenes) {
        if (qstrcmp(s.id, id) == 0)
            return s;
    }
    qFatal("demodata: no scene %s", id);
}

QString appPathText(const DemoScene &s)
{
    return QStringLiteral("[apppath]scenes/") + QLatin1String(s.path);
}

bool writeScenes(const QString &root)
{
    for (const DemoScene &s : kScenes) {
        SceneRecipe recipe;
        recipe.id = QLatin1String(s.id);
        recipe.name = QLatin1String(s.name);
        recipe.author = QLatin1String(s.author);
        recipe.description = QLatin1String(s.description);
        recipe.license = QLatin1String(s.license);
        recipe.tags = QString::fromLatin1(s.tags).split(QLatin1Char(','), Qt::SkipEmptyParts);
        recipe.flags = s.flags;
        recipe.relicensing = s.relicensing;
        recipe.created = s.created;
        recipe.color = QColor(s.color);
        recipe.thumbnailSize = QSize(512, 288);
        // The scene's own content, which the player would run; the front-ends only carry it along.
        recipe.extraMembers.insert(QStringLiteral("content/scene.frag"),
                                 QByteArray("// ") + s.name + "\nvoid main() { gl_FragColor = vec4(0.0); }\n");
        if (!SceneFactory::write(root + QStringLiteral("/scenes/") + QLatin1String(s.path), recipe))
            return false;
    }
    return true;
}

// A scene selection lists each scene in the list of its type, with its id and flag word.
CPlaylistEntry *selectionEntry(const char *id)
{
    const DemoScene &s = scene(id);
    auto *entry = new CPlaylistEntry;
    entry->id = QLatin1String(s.id);
    entry->file = appPathText(s);
    entry->sceneFlags = s.flags;
    return entry;
}

void addToSelection(CPlaylist &playlist, const char *id)
{
    const int flags = scene(id).flags;
    QList<CPlaylistEntry *> *list = &playlist.m_standalone;
    if (flags & BG)
        list = &playlist.m_background;
    else if (flags & FG)
        list = &playlist.m_foreground;
    else if (flags & PP)
        list = &playlist.m_postprocessing;
    else if (flags & TR)
        list = &playlist.m_transition;
    list->append(selectionEntry(id));
}

bool writeSelection(const QString &path, const QList<const char *> &ids)
{
    CPlaylist playlist;
    for (const char *id : ids)
        addToSelection(playlist, id);
    return playlist.Save(path);
}

// Layered texts name scenes by file path alone; in "[apppath]" form they name them
// wherever the installation lives.
QString scenePath(const char *id)
{
    return id ? appPathText(scene(id)) : QString();
}

bool writeTimeline(const QString &path)
{
    struct Row
    {
        const char *background, *foreground, *postprocessing;
        int duration;
    };
    const Row rows[] = {
        {"velmor.demo.starfield-drift", "velmor.demo.spectrum-bars", nullptr, 8},
        {nullptr, nullptr, "velmor.demo.cross-fade", 2}, // a transition (its own kind of row)
        {"velmor.demo.aurora-ribbons", "velmor.demo.neon-rings", "velmor.demo.chromatic-shift", 12},
        {"velmor.demo.nebula-bloom", nullptr, "velmor.demo.vhs-tape", 6},
        {nullptr, nullptr, "velmor.demo.pixel-wipe", 2},
        {nullptr, "velmor.demo.firefly-swarm", "velmor.demo.kaleido-mirror", 10},
        {"velmor.demo.ocean-pulse", nullptr, nullptr, 5},
    };
    CPlaylist playlist;
    playlist.m_timeline = true;
    playlist.m_recordWidth = 1280;
    playlist.m_recordHeight = 720;
    playlist.m_recordFPS = 30;
    // A relative output file lies beside the playlist file: here Showreel.avi in the playlist folder.
    playlist.m_recordOutputFile = QStringLiteral("Showreel.avi");
    for (const Row &row : rows) {
        auto *entry = new CPlaylistEntry;
        entry->duration = row.duration;
        const int layers = (row.background ? 1 : 0) + (row.foreground ? 1 : 0) + (row.postprocessing ? 1 : 0);
        if (layers >= 2) {
            entry->layered = true;
            entry->file = QStringList{scenePath(row.background), scenePath(row.foreground),
                                      scenePath(row.postprocessing)}.join(QLatin1Char(';'));
        } else {
            const char *id = row.background ? row.background : row.foreground ? row.foreground : row.postprocessing;
            entry->id = QLatin1String(id);
            entry->file = appPathText(scene(id));
            entry->sceneFlags = (scene(id).flags & TR) && !(scene(id).flags & (BG | FG | PP)) ? TR : 0;
        }
        playlist.m_standalone.append(entry);
    }
    return playlist.Save(path);
}

// The playlist the player runs until the user picks another: every scene the catalogue shows.
bool writeDefault(const QString &path)
{
    CPlaylist playlist;
    for (const DemoScene &s : kScenes) {
        if (!(s.flags & HIDDEN))
            addToSelection(playlist, s.id);
    }
    return playlist.Save(path);
}

// Into <root>/playlists.
bool writePlaylists(const QString &root)
{
    const QString folder = root + QStringLiteral("/playlists/");
    return QDir().mkpath(folder) && writeDefault(folder + QStringLiteral("Default.vxp"))
        && writeSelection(folder + QStringLiteral("Chill.vxp"),
                          {"velmor.demo.aurora-ribbons", "velmor.demo.starfield-drift", "velmor.demo.nebula-bloom",
                           "velmor.demo.firefly-swarm", "velmor.demo.kaleido-mirror", "velmor.demo.cross-fade",
                           "velmor.demo.ocean-pulse"})
        && writeSelection(folder + QStringLiteral("Party.vxp"),
                          {"velmor.demo.starfield-drift", "velmor.demo.neon-rings", "velmor.demo.spectrum-bars",
                           "velmor.demo.chromatic-shift", "velmor.demo.vhs-tape", "velmor.demo.pixel-wipe",
                           "velmor.demo.cross-fade", "velmor.demo.city-lights"})
        && writeTimeline(folder + QStringLiteral("Showreel.vxp"));
}

// Real paths, as the programs see them ([apppath] is the canonical folder of the
// executable); a folder that does not exist yet (an install into a staging folder) is
// taken as given.
QString realPath(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // fonts for the thumbnails' labels, no screen
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    QString installedAs;
    if (args.size() == 3 && args.first() == QLatin1String("--playlists-for")) {
        installedAs = realPath(args.at(1));
        args = args.mid(2);
    }
    if (args.size() != 1) {
        err << "usage: velmor-demodata [--playlists-for INSTALLED_FOLDER] INSTALLATION_FOLDER\n";
        return 2;
    }
    QDir().mkpath(args.first());
    const QString root = QFileInfo(args.first()).canonicalFilePath();
    if (root.isEmpty()) {
        err << "velmor-demodata: cannot create " << args.first() << "\n";
        return 1;
    }
    // Only what this program lays out is replaced; a stale scene from an older run would linger.
    const bool playlistsOnly = !installedAs.isEmpty();
    if (!playlistsOnly)
        QDir(root + QStringLiteral("/scenes")).removeRecursively();
    QDir(root + QStringLiteral("/playlists")).removeRecursively();
    if ((!playlistsOnly && !writeScenes(root)) || !writePlaylists(root)) {
        err << "velmor-demodata: cannot write the demo installation into " << root << "\n";
        return 1;
    }
    return 0;
}
