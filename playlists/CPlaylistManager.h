#pragma once

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>

class CCfg;
class CPlaylistViewModel;
class QObjectListModel;

// The playlist management both main view models share: the list of playlist view models,
// the active playlist, and the operations over them (install the list at start-up, activate,
// add, delete, play, store the catalogue selection, count the selected scenes).
//
// A main view model holds one manager, forwards its QML-facing slots and invokables
// (setActivePlaylist, addPlaylist, deletePlaylist, viewPlaylist, nameProblem) to it, and connects the
// manager's signals to its own signals of the same names. The manager holds plain pointers
// and owns nothing: playlists taken out of the list stay alive, QML may still hold them.
//
// The catalogue's selection flags show the active playlist's scenes. Leaving a playlist
// (activating another, deleting it, the program's quit and deactivation hooks through
// storeActivePlaylist) writes the selection back into it and saves it.
//
// In the Configuration program (Variant::kTracksPlaylistToRun) adding and deleting playlists
// also keep the configuration's playlist to run in step and emit playlistToRunChanged.
//
// Playlist names stay inside the user's playlist folder: a name that would leave it
// (see CPlaylistViewModel::isValidName) makes deletePlaylist and viewPlaylist do nothing,
// and addPlaylist does nothing for a name with a CPlaylistViewModel::nameProblem.
class CPlaylistManager : public QObject
{
    Q_OBJECT
public:
    explicit CPlaylistManager(CCfg *configuration, QObject *parent = nullptr);

    // The catalogue list model whose scene view models the selection flags live on.
    void setAllScenes(QObjectListModel *allScenes) { m_allScenes = allScenes; }
    QObjectListModel *allScenes() const { return m_allScenes; }

    CPlaylistViewModel *activePlaylist() const { return m_activePlaylist; }
    const QList<CPlaylistViewModel *> &playlists() const { return m_playlists; }
    // The list for QML: count, at, append ignored, clear empties it without a signal.
    QQmlListProperty<CPlaylistViewModel> qmlPlaylists(QObject *owner);

    // Installs the start-up list (no playlistsChanged) and activates the playlist whose
    // file path equals the configured playlist to run, exactly.
    void setPlaylists(const QList<CPlaylistViewModel *> &playlists);
    void setActivePlaylist(CPlaylistViewModel *playlist);
    // Copies the selected catalogue scenes into the active playlist and saves it (unforced).
    void storeActivePlaylist();
    // The number of selected catalogue scenes, shown or not.
    int selectedSceneCount() const;
    // Sets the active playlist's scenesSelected to selectedSceneCount().
    void updateScenesSelected();
    // Clears every catalogue scene's selection flag (the active playlist learns of it when
    // it is stored, like any other change of the flags).
    void clearSelection();

    // Why name cannot be given to the playlist renamed (nullptr for a new one), or "" when
    // it can: CPlaylistViewModel::nameProblem, or another playlist of the list has the name
    // in any case (two files differing only in case are one file on other systems).
    QString nameProblem(const QString &name, const CPlaylistViewModel *renamed) const;

    void addPlaylist(const QString &name);
    void deletePlaylist(const QString &name);
    // Saves the active playlist when it is the one named (the player plays what the window
    // shows), then the configuration, and starts the player on the playlist's file, with "-" + mode.
    void viewPlaylist(const QString &name, const QString &mode);

    // The configured playlist to run as the window names it. Its origin: "user" (a playlist
    // of the list), "installed" (a playlist file of the installation, which the player runs
    // until the user chooses one), "other" (another file), "missing" (no file at the path)
    // or "none" (no path). Its name: the listed playlist's, else the file name less ".vxp".
    QString playlistToRunOrigin() const;
    QString playlistToRunName() const;
    // viewPlaylist for the playlist to run, wherever its file is; nothing without a file.
    void viewPlaylistToRun(const QString &mode);

Q_SIGNALS:
    void playlistsChanged();
    void activePlaylistChanged();
    void playlistToRunChanged();

private:
    CPlaylistViewModel *createPlaylist(const QString &path, const QString &name) const;
    void setPlaylistToRun(const QString &path);
    CPlaylistViewModel *listedPlaylistToRun() const;
    void startPlayer(const QString &playlistPath, const QString &mode);

    CCfg *m_configuration = nullptr;
    QObjectListModel *m_allScenes = nullptr;
    CPlaylistViewModel *m_activePlaylist = nullptr;
    QList<CPlaylistViewModel *> m_playlists;
};
