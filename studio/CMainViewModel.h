#pragma once

#include "catalogue/CCatalogueOperations.h"
#include "catalogue/CSceneViewModel.h"
#include "catalogue/CScenesFilterViewModel.h"
#include "models/QObjectListModel.h"
#include "models/QQmlObjectListModelBase.h"
#include "playlists/CPlaylistManager.h"
#include "playlists/CPlaylistViewModel.h"
#include "studio/CScenePreview.h"
#include "studio/CVideoRecording.h"

#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>

class CCfg;

// The root object of the Studio's QML interface, the singleton "MainViewModel".
//
// Through it QML reaches the scene catalogue (all scenes and the filtered view), the tag
// list, the playlists with the active one, the active scene, the two Studio settings
// (ffmpegPath, kept in the engine configuration, and randomizeScenes, kept only here and
// false at every start) and the workspace operations.
//
// Start-up creates the one instance (CMainViewModel::instance) and fills it, in this order,
// through setAllScenes, setPlaylists and setTags before the QML interface loads. The QML
// engine owns the instance once it is handed out as the singleton; its destructor clears
// `instance`, so the quit and deactivation hooks never reach a destroyed object.
//
// Search and tag operations are the catalogue's shared operations; the playlist operations
// are the shared playlist management (CPlaylistManager); scene preview and video recording
// forward to CScenePreview and CVideoRecording.
class CMainViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CSceneViewModel *activeScene READ activeScene WRITE setActiveScene NOTIFY activeSceneChanged)
    Q_PROPERTY(CPlaylistViewModel *activePlaylist READ activePlaylist WRITE setActivePlaylist NOTIFY activePlaylistChanged)
    Q_PROPERTY(CScenesFilterViewModel *filteredScenes READ filteredScenes CONSTANT)
    Q_PROPERTY(QObjectListModel *allScenes READ allScenes CONSTANT)
    Q_PROPERTY(QQmlListProperty<CPlaylistViewModel> playlists READ qmlPlaylists NOTIFY playlistsChanged)
    Q_PROPERTY(QString ffmpegPath READ ffmpegPath WRITE setFFmpegPath NOTIFY ffmpegPathChanged)
    Q_PROPERTY(bool randomizeScenes READ randomizeScenes WRITE setRandomizeScenes NOTIFY randomizeScenesChanged)
    Q_PROPERTY(QQmlObjectListModelBase *tags READ tags CONSTANT)
    // Recording: whether the Record buttons may be used, and the result of the last one.
    Q_PROPERTY(bool canRecord READ canRecord NOTIFY canRecordChanged)
    Q_PROPERTY(bool recordingOk READ recordingOk NOTIFY recordingResultChanged)
    Q_PROPERTY(QString recordingMessage READ recordingMessage NOTIFY recordingResultChanged)

public:
    CMainViewModel(); // reads the configuration of gApp
    ~CMainViewModel() override;

    // The one main view model of the running program; null before start-up created it and
    // after the QML engine destroyed it.
    static CMainViewModel *instance;

    // Start-up, in this order.
    void setAllScenes(QObjectListModel *scenes);
    void setPlaylists(const QList<CPlaylistViewModel *> &playlists);
    void setTags(QQmlObjectListModelBase *model);

    CSceneViewModel *activeScene() const { return m_activeScene; }
    CPlaylistViewModel *activePlaylist() const { return m_playlistManager.activePlaylist(); }
    CScenesFilterViewModel *filteredScenes() const { return m_catalogue.filter(); }
    QObjectListModel *allScenes() const { return m_catalogue.allScenes(); }
    QQmlListProperty<CPlaylistViewModel> qmlPlaylists();
    const QList<CPlaylistViewModel *> &playlists() const { return m_playlistManager.playlists(); }
    QString ffmpegPath() const;
    bool randomizeScenes() const { return m_randomizeScenes; }
    QQmlObjectListModelBase *tags() const { return m_tags; }
    CCfg *configuration() const { return m_configuration; }

    // Copies the catalogue selection into the active playlist and saves it when it changed
    // (the quit and deactivation hooks).
    void storeActivePlaylist() { m_playlistManager.storeActivePlaylist(); }
    void updateScenesSelected() { m_playlistManager.updateScenesSelected(); }
    // The selected scenes of the whole catalogue, shown or not (kept as flags change).
    Q_INVOKABLE int scenesSelected() const { return m_playlistManager.selectedSceneCount(); }
    // Clears the selection flag of every scene of the catalogue, shown or not.
    Q_INVOKABLE void clearSceneSelection() { m_playlistManager.clearSelection(); }

    Q_INVOKABLE void searchScenes(const QString &filter) { m_catalogue.searchScenes(filter); }
    Q_INVOKABLE void selectTag(const QString &tag, bool selected) { m_catalogue.selectTag(tag, selected); }
    Q_INVOKABLE void addTag(const QString &tag) { m_catalogue.addTag(tag); }
    Q_INVOKABLE void removeTag(const QString &tag) { m_catalogue.removeTag(tag); }
    Q_INVOKABLE void relicensingPossible(bool value) { m_catalogue.relicensingPossible(value); }
    // Why name cannot be given to playlist (null for a new one), or "": the naming rule.
    Q_INVOKABLE QString playlistNameProblem(const QString &name, CPlaylistViewModel *playlist) const
    {
        return m_playlistManager.nameProblem(name, playlist);
    }
    Q_INVOKABLE void addPlaylist(const QString &name) { m_playlistManager.addPlaylist(name); }
    Q_INVOKABLE void deletePlaylist(const QString &name) { m_playlistManager.deletePlaylist(name); }
    Q_INVOKABLE void viewPlaylist(const QString &name, const QString &mode)
    {
        m_playlistManager.viewPlaylist(name, mode);
    }
    // Scene preview and video recording (studio/CScenePreview, studio/CVideoRecording);
    // the recording operations do nothing without an active playlist.
    // Whether path names a folder that exists, for the file chooser.
    Q_INVOKABLE bool folderExists(const QString &path) const { return QFileInfo(path).isDir(); }
    Q_INVOKABLE void previewSelectedScene() { CScenePreview::showOnScreen(m_activeScene); }
    Q_INVOKABLE void previewSelectedSceneVR() { CScenePreview::showInVr(m_activeScene); }
    // Ends with recordingFinished; a failure also goes to the user as a notice.
    Q_INVOKABLE void recordVideo(bool final);
    Q_INVOKABLE void viewVideo() { CVideoRecording::viewVideo(activePlaylist()); }
    Q_INVOKABLE void openVideoFolder() { CVideoRecording::openVideoFolder(activePlaylist()); }

    // An active timeline playlist with at least one row: there is something to record.
    bool canRecord() const;
    bool recordingOk() const { return m_recordingOk; }
    // "" until the first recording of this run ends.
    QString recordingMessage() const { return m_recordingMessage; }

Q_SIGNALS:
    // After every recording: ok only when the video file was made; message says what was
    // made, or why nothing was and where the render was kept.
    void recordingFinished(bool ok, const QString &message);
    void recordingResultChanged();
    void canRecordChanged();
    // A message for the user (shell/CUserNotices): shown non-modally, dismissable.
    void notice(const QString &message, bool isError);
    void randomizeScenesChanged(bool randomizeScenes);
    void scenesChanged();
    void activePlaylistChanged();
    void playlistsChanged();
    void activeSceneChanged();
    void scenesSelectedChanged();
    void ffmpegPathChanged();

public Q_SLOTS:
    bool setRandomizeScenes(bool randomizeScenes);
    void setFFmpegPath(const QString &value);
    void setActiveScene(CSceneViewModel *activeScene);
    void setActivePlaylist(CPlaylistViewModel *playlist) { m_playlistManager.setActivePlaylist(playlist); }

private:
    void followActivePlaylist();
    void finishRecording(const CVideoRecording::Result &result);

    bool m_randomizeScenes = false;
    bool m_recordingOk = false;
    QString m_recordingMessage;
    QList<QMetaObject::Connection> m_activePlaylistWatch; // what canRecord depends on
    QQmlObjectListModelBase *m_tags = nullptr; // child of this object
    CCfg *m_configuration = nullptr;           // not owned
    CCatalogueOperations m_catalogue;          // all scenes and the filtered view
    CSceneViewModel *m_activeScene = nullptr;  // not owned
    CPlaylistManager m_playlistManager;        // active playlist and playlists
};
