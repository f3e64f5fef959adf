#pragma once

#include "catalogue/CSceneViewModel.h"
#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "engine/CPlaylist.h"
#include "models/QObjectListModel.h"
#include "playlists/CPlaylistViewModel.h"
#include "tests/support/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// A throw-away installation with the engine application object (gApp), an empty playlist
// folder and a catalogue of scene view models the test adds one by one.
class PlaylistFixture
{
public:
    PlaylistFixture()
    {
        app = new CAppTypeQt(nullptr, QStringLiteral("logtest.txt"));
        gApp = app;
        QDir().mkpath(playlistFolder());
    }
    ~PlaylistFixture()
    {
        qDeleteAll(m_scenes);
        delete app; // clears gApp
    }
    PlaylistFixture(const PlaylistFixture &) = delete;
    PlaylistFixture &operator=(const PlaylistFixture &) = delete;

    QString playlistFolder() const { return installation.userPath() + QStringLiteral("playlists"); }
    QString playlistFile(const QString &name) const { return playlistFolder() + QLatin1Char('/') + name + QStringLiteral(".vxp"); }
    CCfg *cfg() const { return app->m_cfg; }

    // Writes a user scene file and appends its view model to the catalogue.
    CSceneViewModel *addScene(const QString &fileName, const QString &id, int flags = 0)
    {
        SceneRecipe recipe;
        recipe.id = id;
        recipe.name = QFileInfo(fileName).completeBaseName();
        recipe.flags = flags;
        recipe.thumbnailSize = QSize(); // no thumbnail: smaller and faster
        const QString path = installation.writeScene(QStringLiteral("[userpath]scenes/") + fileName, recipe);
        auto *scene = new CSceneViewModel(path, false);
        m_scenes.append(scene);
        catalogue.append(scene);
        return scene;
    }

    // An engine entry naming a scene by id and/or file.
    static CPlaylistEntry *entry(const QString &id, const QString &file)
    {
        auto *e = new CPlaylistEntry;
        e->id = id;
        e->file = file;
        return e;
    }

    // Writes a scene-selection playlist holding the scenes, each in the list of its type.
    QString writeSelection(const QString &name, const QList<CSceneViewModel *> &scenes) const
    {
        CPlaylist playlist;
        for (CSceneViewModel *scene : scenes) {
            CPlaylistEntry *e = entry(scene->id(), scene->filepath());
            e->sceneFlags = scene->scene().m_flags;
            listFor(playlist, scene->scene().m_flags).append(e);
        }
        playlist.Save(playlistFile(name));
        return playlistFile(name);
    }

    static QList<CPlaylistEntry *> &listFor(CPlaylist &playlist, int flags)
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

    static QStringList files(const QList<CPlaylistEntry *> &list)
    {
        QStringList result;
        for (const CPlaylistEntry *e : list)
            result.append(e->file);
        return result;
    }

    // The scene view models of the catalogue whose selection flag is set, in catalogue order.
    QList<CSceneViewModel *> selectedScenes() const
    {
        QList<CSceneViewModel *> result;
        for (CSceneViewModel *scene : m_scenes) {
            if (scene->selected())
                result.append(scene);
        }
        return result;
    }

    static CPlaylistViewModel *makePlaylist(const QString &path, const QString &name)
    {
#ifdef VELMOR_STUDIO
        return new CPlaylistViewModel(path, name, false);
#else
        return new CPlaylistViewModel(path, name);
#endif
    }

    TestInstallation installation; // first: sets the environment the engine reads
    CAppTypeQt *app = nullptr;
    QObjectListModel catalogue;

private:
    QList<CSceneViewModel *> m_scenes;
};
