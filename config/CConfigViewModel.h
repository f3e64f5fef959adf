#pragma once

#include "catalogue/CCatalogueOperations.h"
#include "catalogue/CSceneViewModel.h"
#include "catalogue/CScenesFilterViewModel.h"
#include "catalogue/CTagViewModel.h"
#include "models/QObjectListModel.h"
#include "playlists/CPlaylistManager.h"
#include "playlists/CPlaylistViewModel.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QVariantMap>

class CCfg;

// The root object of the Configuration program's QML interface, the singleton
// "ConfigViewModel".
//
// It presents the engine configuration as twenty-one settings properties that read and
// write fields of the configuration object directly: nothing is cached here, and no
// setter saves the file (start-up's quit and deactivation hooks do, and so do the preview
// and viewPlaylist before they start the player). Percentages are stored as fractions;
// the render-target size is one value seen both as a percentage (both components) and as
// a whole-number width and height (one component each).
//
// Like the Studio's main view model it also offers the catalogue (all scenes, the filtered
// view with search and tag selection, tag edits), the playlists with the active one, the
// active scene and the scene preview, all through the operations both programs share. Its
// own operations are the bulk selection of the scenes shown (select, deselect, toggle) and
// the playlist the player runs.
//
// Start-up creates the one instance (CConfigViewModel::instance) and fills it through
// setAllScenes, setPlaylists and setTags, in that order, before the QML interface loads.
class CConfigViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool randNextScene READ randNextScene WRITE setRandNextScene NOTIFY randNextSceneChanged)
    Q_PROPERTY(float transitionTime READ transitionTime WRITE setTransitionTime NOTIFY transitionTimeChanged)
    Q_PROPERTY(float transitionFromScale READ transitionFromScale WRITE setTransitionFromScale NOTIFY transitionFromScaleChanged)
    Q_PROPERTY(float transitionToScale READ transitionToScale WRITE setTransitionToScale NOTIFY transitionToScaleChanged)
    Q_PROPERTY(float renderTargetSize READ renderTargetSize WRITE setRenderTargetSize NOTIFY renderTargetSizeChanged)
    Q_PROPERTY(float renderTargetSizeVR READ renderTargetSizeVR WRITE setRenderTargetSizeVR NOTIFY renderTargetSizeVRChanged)
    Q_PROPERTY(int renderTargetWidth READ renderTargetWidth WRITE setRenderTargetWidth NOTIFY renderTargetWidthChanged)
    Q_PROPERTY(int renderTargetHeight READ renderTargetHeight WRITE setRenderTargetHeight NOTIFY renderTargetHeightChanged)
    Q_PROPERTY(float minSceneTime READ minSceneTime WRITE setMinSceneTime NOTIFY minSceneTimeChanged)
    Q_PROPERTY(float maxSceneTime READ maxSceneTime WRITE setMaxSceneTime NOTIFY maxSceneTimeChanged)
    Q_PROPERTY(float sceneChangeSilenceTime READ sceneChangeSilenceTime WRITE setSceneChangeSilenceTime NOTIFY sceneChangeSilenceTimeChanged)
    Q_PROPERTY(float sceneChangeSilenceCooldownTime READ sceneChangeSilenceCooldownTime WRITE setSceneChangeSilenceCooldownTime NOTIFY sceneChangeSilenceCooldownTimeChanged)
    Q_PROPERTY(float postProcessingProbability READ postProcessingProbability WRITE setPostProcessingProbability NOTIFY postProcessingProbabilityChanged)
    Q_PROPERTY(float maxSoundCaptureSilence READ maxSoundCaptureSilence WRITE setMaxSoundCaptureSilence NOTIFY maxSoundCaptureSilenceChanged)
    Q_PROPERTY(bool layerScenesInVR READ layerScenesInVR WRITE setLayerScenesInVR NOTIFY layerScenesInVRChanged)
    Q_PROPERTY(bool captureSound READ captureSound WRITE setCaptureSound NOTIFY captureSoundChanged)
    Q_PROPERTY(bool enablePreloader READ enablePreloader WRITE setEnablePreloader NOTIFY enablePreloaderChanged)
    Q_PROPERTY(bool captureRecordingDevice READ captureRecordingDevice WRITE setCaptureRecordingDevice NOTIFY captureRecordingDeviceChanged)
    Q_PROPERTY(bool checkForNewVersion READ checkForNewVersion WRITE setCheckForNewVersion NOTIFY checkForNewVersionChanged)
    Q_PROPERTY(bool sendUsageStats READ sendUsageStats WRITE setSendUsageStats NOTIFY sendUsageStatsChanged)
    Q_PROPERTY(bool preferOpenVR READ preferOpenVR WRITE setPreferOpenVR NOTIFY preferOpenVRChanged)
    Q_PROPERTY(int scenesSelected READ scenesSelected NOTIFY scenesSelectedChanged)
    Q_PROPERTY(CSceneViewModel *activeScene READ activeScene WRITE setActiveScene NOTIFY activeSceneChanged)
    Q_PROPERTY(CPlaylistViewModel *activePlaylist READ activePlaylist WRITE setActivePlaylist NOTIFY activePlaylistChanged)
    Q_PROPERTY(QString playlistToRun READ playlistToRun WRITE setPlaylistToRun NOTIFY playlistToRunChanged)
    Q_PROPERTY(CScenesFilterViewModel *filteredScenes READ filteredScenes CONSTANT)
    Q_PROPERTY(QObjectListModel *allScenes READ allScenes CONSTANT)
    Q_PROPERTY(QQmlListProperty<CPlaylistViewModel> playlists READ qmlPlaylists NOTIFY playlistsChanged)
    Q_PROPERTY(QQmlListProperty<CTagViewModel> tags READ qmlTags NOTIFY tagsChanged)
    // Beside the settings above: the ffmpeg program the Studio records with (the same
    // configuration value the Studio edits), and what the window needs to check settings.
    Q_PROPERTY(QString ffmpegPath READ ffmpegPath WRITE setFFmpegPath NOTIFY ffmpegPathChanged)
    // True when the render size is a width and height in pixels, not a share of the window.
    Q_PROPERTY(bool renderTargetFixed READ renderTargetFixed NOTIFY renderTargetFixedChanged)
    // The playlist the player runs as the window names it (CPlaylistManager::playlistToRunOrigin):
    // where it comes from ("user", "installed", "other", "missing", "none") and its name.
    Q_PROPERTY(QString playlistToRunOrigin READ playlistToRunOrigin NOTIFY playlistToRunShownChanged)
    Q_PROPERTY(QString playlistToRunName READ playlistToRunName NOTIFY playlistToRunShownChanged)
    // key -> {from, to, step, decimals, unit}: what each numeric setting's control covers.
    Q_PROPERTY(QVariantMap settingRanges READ settingRanges CONSTANT)
    // key -> {message, fixes: [{id, label}]} for every setting whose value is out of its
    // control's range or contradicts another (CSettingRules).
    Q_PROPERTY(QVariantMap settingProblems READ settingProblems NOTIFY settingProblemsChanged)

public:
    CConfigViewModel(); // reads the configuration of gApp
    ~CConfigViewModel() override;

    // The one view model of the running program; null before start-up created it and
    // after the QML engine destroyed it.
    static CConfigViewModel *instance;

    // Start-up, in this order.
    void setAllScenes(QObjectListModel *scenes);
    void setPlaylists(const QList<CPlaylistViewModel *> &playlists);
    void setTags(const QList<CTagViewModel *> &tags);

    // Copies the catalogue selection into the active playlist and saves it when it changed
    // (the quit and deactivation hooks).
    void storeActivePlaylist() { m_playlistManager.storeActivePlaylist(); }
    // Also after a single tick in the scene list, which the view model does not see.
    Q_INVOKABLE void updateScenesSelected() { m_playlistManager.updateScenesSelected(); }

    CCfg *configuration() const { return m_configuration; }
    CSceneViewModel *activeScene() const { return m_activeScene; }
    CPlaylistViewModel *activePlaylist() const { return m_playlistManager.activePlaylist(); }
    CScenesFilterViewModel *filteredScenes() const { return m_catalogue.filter(); }
    QObjectListModel *allScenes() const { return m_catalogue.allScenes(); }
    const QList<CPlaylistViewModel *> &playlists() const { return m_playlistManager.playlists(); }
    const QList<CTagViewModel *> &tags() const { return m_tags; }
    QQmlListProperty<CPlaylistViewModel> qmlPlaylists();
    QQmlListProperty<CTagViewModel> qmlTags();
    // The selected scenes of the whole catalogue, shown or not.
    int scenesSelected() const;

    bool randNextScene() const;
    float transitionTime() const;
    float transitionFromScale() const;
    float transitionToScale() const;
    float renderTargetSize() const;
    float renderTargetSizeVR() const;
    int renderTargetWidth() const;
    int renderTargetHeight() const;
    float minSceneTime() const;
    float maxSceneTime() const;
    float sceneChangeSilenceTime() const;
    float sceneChangeSilenceCooldownTime() const;
    float postProcessingProbability() const;
    float maxSoundCaptureSilence() const;
    bool layerScenesInVR() const;
    bool captureSound() const;
    bool enablePreloader() const;
    bool captureRecordingDevice() const;
    bool checkForNewVersion() const;
    bool sendUsageStats() const;
    bool preferOpenVR() const;
    QString playlistToRun() const;
    QString ffmpegPath() const;
    bool renderTargetFixed() const;
    QVariantMap settingRanges() const;
    QString playlistToRunOrigin() const { return m_playlistManager.playlistToRunOrigin(); }
    QString playlistToRunName() const { return m_playlistManager.playlistToRunName(); }
    QVariantMap settingProblems() const;

Q_SIGNALS:
    // A message for the user (shell/CUserNotices): shown non-modally, dismissable.
    void notice(const QString &message, bool isError);
    void randNextSceneChanged();
    void transitionTimeChanged();
    void minSceneTimeChanged();
    void maxSceneTimeChanged();
    void postProcessingProbabilityChanged();
    void maxSoundCaptureSilenceChanged();
    void captureSoundChanged();
    void enablePreloaderChanged();
    void captureRecordingDeviceChanged();
    void checkForNewVersionChanged();
    void sendUsageStatsChanged();
    void transitionFromScaleChanged();
    void transitionToScaleChanged();
    void renderTargetSizeChanged();
    void renderTargetSizeVRChanged();
    void renderTargetWidthChanged();
    void renderTargetHeightChanged();
    void sceneChangeSilenceTimeChanged();
    void sceneChangeSilenceCooldownTimeChanged();
    void layerScenesInVRChanged();
    void preferOpenVRChanged();
    void scenesChanged();        // declared for QML; nothing emits it
    void activePlaylistChanged();
    void playlistToRunChanged();
    void playlistsChanged();
    void activeSceneChanged();
    void tagsChanged();          // declared for QML; the tag list never changes
    void scenesSelectedChanged(); // declared for QML; the active playlist's count signals
    void ffmpegPathChanged();
    void renderTargetFixedChanged();
    void settingProblemsChanged(); // with every change of a setting
    // With the playlist to run, the list and every playlist's name.
    void playlistToRunShownChanged();

public Q_SLOTS:
    void setRandNextScene(bool value);
    void setTransitionTime(float value);
    void setMinSceneTime(float value);
    void setMaxSceneTime(float value);
    void setPostProcessingProbability(float value);
    void setTransitionFromScale(float value);
    void setTransitionToScale(float value);
    void setRenderTargetSize(float value);
    void setRenderTargetSizeVR(float value);
    void setRenderTargetWidth(int value);
    void setRenderTargetHeight(int value);
    void setPlaylistToRun(QString playlist);
    void setActiveScene(CSceneViewModel *activeScene);
    void setActivePlaylist(CPlaylistViewModel *playlist) { m_playlistManager.setActivePlaylist(playlist); }
    void setMaxSoundCaptureSilence(float value);
    void setSceneChangeSilenceTime(float value);
    void setSceneChangeSilenceCooldownTime(float value);
    void setCaptureSound(bool value);
    void setEnablePreloader(bool value);
    void setCaptureRecordingDevice(bool value);
    void setCheckForNewVersion(bool value);
    void setSendUsageStats(bool value);
    void setLayerScenesInVR(bool value);
    void setPreferOpenVR(bool value);
    void setFFmpegPath(const QString &value);

public:
    Q_INVOKABLE void searchScenes(const QString &filter) { m_catalogue.searchScenes(filter); }
    Q_INVOKABLE void selectTag(const QString &tag, bool selected) { m_catalogue.selectTag(tag, selected); }
    Q_INVOKABLE void addTag(const QString &tag) { m_catalogue.addTag(tag); }
    Q_INVOKABLE void removeTag(const QString &tag) { m_catalogue.removeTag(tag); }
    Q_INVOKABLE void relicensingPossible(bool value) { m_catalogue.relicensingPossible(value); }
    // Whether adding tag would change no scene: every selected scene, and scene (the one
    // shown) when given, has it already. The user interface then does not offer it.
    Q_INVOKABLE bool tagOnEveryEditedScene(const QString &tag, CSceneViewModel *scene) const
    {
        return m_catalogue.tagOnEveryEditedScene(tag, scene);
    }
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
    // viewPlaylist for the playlist the player runs, also when it is not one of the list
    // (the installation's, on a first run).
    Q_INVOKABLE void viewPlaylistToRun(const QString &mode) { m_playlistManager.viewPlaylistToRun(mode); }
    // Save the configuration, then show the active scene in the player on the screen
    // ("-f") or in VR ("-v"); nothing at all without an active scene.
    Q_INVOKABLE void previewSelectedScene();
    Q_INVOKABLE void previewSelectedSceneVR();
    // Select, clear or invert the selection flag of every scene the filtered view shows,
    // for the active playlist (nothing without one), then recount the active playlist's
    // selected scenes. The filter is not re-run and the playlist is not saved.
    Q_INVOKABLE void selectAllScenes();
    Q_INVOKABLE void deselectAllScenes();
    Q_INVOKABLE void toggleAllScenes();
    // Applies the fix fixId offered in settingProblems[key]; false when it is not offered.
    Q_INVOKABLE bool fixSetting(const QString &key, const QString &fixId);
    // Gives every setting of page ("sceneChanges", "transitions", "rendering", "sound",
    // "vr", "general"; every page for an empty name) its default value, announcing each
    // property that changes. Saved at the usual moments, like any other change.
    Q_INVOKABLE void resetSettings(const QString &page);

private:
    enum class Selection { Select, Deselect, Toggle };
    void changeShownSelection(Selection change);
    void followSettingChanges();
    void followPlaylistNames();

    CCfg *m_configuration;                    // the configuration of gApp; not owned
    CCatalogueOperations m_catalogue;         // all scenes and the filtered view
    CSceneViewModel *m_activeScene = nullptr; // not owned
    CPlaylistManager m_playlistManager;       // active playlist and playlists
    QList<CTagViewModel *> m_tags;            // by score, highest first; not owned
};
