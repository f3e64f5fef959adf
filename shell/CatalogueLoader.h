#pragma once

#include "catalogue/CSceneViewModel.h"
#include "catalogue/CTagViewModel.h"
#include "engine/CScene.h"
#include "models/QObjectListModel.h"
#include "playlists/CPlaylistViewModel.h"
#ifdef VELMOR_STUDIO
#include "models/QQmlObjectListModel.h"
#endif

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Builds the catalogue once at start-up, after the main view model exists and before the
// QML interface loads, and hands it to the main view model:
//   - the scenes of "[userpath]scenes" and "[apppath]scenes", every "*.vxc" (exact case)
//     in the folder trees; an installed scene whose flag word has the hidden bit (0x800)
//     is left out, a user scene never is; ordered newest first by dateKey;
//   - the playlists of "[userpath]playlists" ("*.vxp", any case, sorted by name ignoring
//     case, subfolders not searched); the folder is created when missing and seeded with
//     the installation's playlists when it holds none;
//   - the tag list: every tag the scenes carry (reserved words aside), every scene's type
//     name and "User" for each user scene, scored by how often they occur (a tag a scene
//     lists twice counts twice). The Configuration program also counts "NoRelicensing",
//     adds "Selected" (N + 2) and "NotSelected" (N + 1) for N scenes, and sorts the list
//     by score, highest first.
// Hand-over, in this order: setAllScenes (a new QObjectListModel of the scenes),
// setPlaylists, setTags (Studio: a tag list model, child of the main view model, display
// role "name"; Configuration: the sorted list).
//
// Nothing fails as a whole: missing folders give no scenes, unreadable files still give
// view models. Every object created here lives until the process ends (the Studio's tag
// list model dies with the main view model).
//
// Usage in start-up: CatalogueLoader::load(CMainViewModel::instance) in the Studio,
// CatalogueLoader::load(CConfigViewModel::instance) in the Configuration program.
class CatalogueLoader
{
public:
    struct Catalogue
    {
        QList<CSceneViewModel *> scenes;       // newest first
        QList<CPlaylistViewModel *> playlists; // listing order
        QList<CTagViewModel *> tags;           // Studio: count-table order; Configuration: by score
    };

    template <class MainViewModel>
    static void load(MainViewModel *mainViewModel)
    {
        handOver(mainViewModel, build());
    }

    // The steps, public for the benchmark and the tests.
    static Catalogue build();
    // Every regular file named "*.vxc" (case-sensitive suffix; a link to a regular file counts)
    // under folder, subfolders included, in the order the file system returns them, whatever
    // the bytes of its name; links to folders are not followed.
    static QStringList findSceneFiles(const QString &folder);
    // View models for the user's and the installed scene files (hidden installed ones dropped).
    static QList<CSceneViewModel *> loadScenes(const QStringList &userFiles, const QStringList &appFiles);
    // Whole seconds since 1601-01-01 00:00:00; 0 for no date or one that is not a real
    // calendar date (a day that does not exist in its month, month 13, a year before 1601).
    static qint64 dateKey(const CSceneDate &date);
    static void sortNewestFirst(QList<CSceneViewModel *> &scenes);
    // Creates and seeds the user's playlist folder as needed and builds its playlists.
    static QList<CPlaylistViewModel *> loadPlaylists();
    static QMap<QString, int> countTags(const QList<CSceneViewModel *> &scenes);
    static QList<CTagViewModel *> makeTags(const QMap<QString, int> &counts);

    template <class MainViewModel>
    static void handOver(MainViewModel *mainViewModel, const Catalogue &catalogue)
    {
        auto *allScenes = new QObjectListModel;
        QList<QObject *> objects;
        objects.reserve(catalogue.scenes.size());
        for (CSceneViewModel *scene : catalogue.scenes)
            objects.append(scene);
        allScenes->setObjectList(objects);

        mainViewModel->setAllScenes(allScenes);
        mainViewModel->setPlaylists(catalogue.playlists);
#ifdef VELMOR_STUDIO
        auto *tags = new QQmlObjectListModel<CTagViewModel>(mainViewModel, QByteArrayLiteral("name"),
                                                            QByteArray());
        for (CTagViewModel *tag : catalogue.tags)
            tags->append(tag);
        mainViewModel->setTags(tags);
#else
        mainViewModel->setTags(catalogue.tags);
#endif
    }
};
