// A timeline row that layers scenes names them in one text, "background;foreground;
// post-processing", which the user may edit in the playlist file. Building the row from
// any text never crashes, fills only slots whose scene the text names, and a row saved
// and loaded again shows the same scenes.
//
// The input is the text itself, with "@" standing for the folder of the four scenes the
// catalogue holds: @/Back.vxc, @/Front.vxc, @/Post.vxc (layers) and @/Fade.vxc (a
// transition).

#include "catalogue/CSceneViewModel.h"
#include "engine/CAppTypeQt.h"
#include "engine/CPlaylist.h"
#include "engine/CScene.h"
#include "models/QObjectListModel.h"
#include "models/QQmlObjectListModel.h"
#include "playlists/CPlaylistViewModel.h"
#include "playlists/CTimelineEntryViewModel.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tools/fixtures/SceneFactory.h"

#include <QFile>

using FuzzSupport::require;

namespace {

QObjectListModel *gCatalogue = nullptr;

QString sceneFolder()
{
    return FuzzSupport::scratch() + QStringLiteral("scenes");
}

void makeCatalogue()
{
    const struct
    {
        const char *name;
        int flags;
    } scenes[] = {{"Back", CScene::FlagBackground}, {"Front", CScene::FlagForeground},
                  {"Post", CScene::FlagPostprocessing}, {"Fade", CScene::FlagTransition}};
    QList<QObject *> models;
    for (const auto &scene : scenes) {
        SceneRecipe recipe;
        recipe.id = QString::fromLatin1(scene.name).toLower();
        recipe.name = QString::fromLatin1(scene.name);
        recipe.flags = scene.flags;
        recipe.thumbnailSize = QSize();
        const QString path = sceneFolder() + QLatin1Char('/') + recipe.name + QStringLiteral(".vxc");
        require(SceneFactory::write(path, recipe), "the catalogue's scenes can be written");
        models << new CSceneViewModel(path, false);
    }
    gCatalogue = new QObjectListModel(models);
}

// The row's slots in a fixed order.
QList<CSceneViewModel *> slotsOf(const CTimelineEntryViewModel *row)
{
    return {row->backgroundScene(), row->foregroundScene(), row->postprocessingScene(), row->transitionScene()};
}

CTimelineEntryViewModel *onlyRow(CPlaylistViewModel &playlist)
{
    return playlist.timeline()->count() == 1 ? playlist.timeline()->first() : nullptr;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::start(argc, argv);
    qputenv("VELMOR_USER_PATH", FuzzSupport::scratch().toUtf8());
    qputenv("VELMOR_APP_PATH", FuzzSupport::scratch().toUtf8());
    gApp = new CAppTypeQt(nullptr, QStringLiteral("fuzz.log"));
    makeCatalogue();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size))
                             .replace(QLatin1Char('@'), sceneFolder());
    const QString path = FuzzSupport::scratch() + QStringLiteral("Timeline.vxp");
    {
        CPlaylist stored;
        stored.m_timeline = true;
        auto *entry = new CPlaylistEntry;
        entry->file = text;
        entry->layered = true;
        entry->duration = 5;
        stored.m_standalone.append(entry);
        require(stored.Save(path), "the playlist can be written");
    }

    CPlaylistViewModel playlist(path, QStringLiteral("Timeline"), true);
    playlist.loadScenes(gCatalogue);
    const QStringList fields = text.split(QLatin1Char(';'));
    require(playlist.timeline()->count() == (fields.size() >= 3 ? 1 : 0),
            "a row is built exactly when the text has three fields");
    CTimelineEntryViewModel *row = onlyRow(playlist);
    if (!row)
        return 0;
    for (CSceneViewModel *scene : slotsOf(row)) {
        if (!scene)
            continue;
        bool named = false;
        for (int i = 0; i < 3; ++i)
            named = named || scene->filepath().compare(gApp->ResolvePath(CPath(fields.at(i))), Qt::CaseInsensitive) == 0;
        require(named, "a slot holds only a scene the text names");
    }

    require(playlist.save(true), "the timeline can be saved");
    CPlaylistViewModel reloaded(path, QStringLiteral("Timeline"), true);
    reloaded.loadScenes(gCatalogue);
    CTimelineEntryViewModel *again = onlyRow(reloaded);
    require(again && slotsOf(again) == slotsOf(row), "a saved row loads with the same scenes");
    require(again->sceneArgument() == row->sceneArgument(), "a saved row plays the same scenes");
    return 0;
}
