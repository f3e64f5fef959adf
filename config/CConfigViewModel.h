#pragma once

#include <QObject>
#include <QString>

class CCfg;

// The root object of the Configuration program's QML interface (the singleton
// "ConfigViewModel"). Every settings property reads and writes a field of the engine
// configuration directly: nothing is cached here, and no setter saves the file.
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
    Q_PROPERTY(QString playlistToRun READ playlistToRun WRITE setPlaylistToRun NOTIFY playlistToRunChanged)

public:
    CConfigViewModel();

    // The one view model of the running program; set by start-up.
    static CConfigViewModel *instance;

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

Q_SIGNALS:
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
    void playlistToRunChanged();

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

private:
    CCfg *m_configuration; // the configuration of gApp; not owned
};
