#pragma once

#include <QJsonObject>
#include <QString>

// The engine configuration (config.json). Every setting of both programs lives here.
class CCfg
{
public:
    CCfg();

    // Reads path. A missing file gives the defaults and true; a file that cannot be read
    // or is not a JSON object gives false and leaves this object as it was.
    bool Load(const QString &path);
    bool Save(const QString &path); // atomic
    // Why the last Save failed, in the system's words; empty after a success.
    QString GetSaveError() const { return m_saveError; }
    QJsonObject ToJson() const;     // what Save writes, unknown keys included

    QString playlistToRun;
    bool sendUsageStats = true;
    bool checkForNewVersion = true;
    bool randNextScene = true;
    bool layerScenesInVR = false;
    bool preferOpenVR = false;
    bool captureSound = true;
    bool captureRecordingDevice = false;
    bool enablePreloader = true;
    int maxSoundCaptureSilence = 5;
    float sceneChangeSilenceTime = 2.0f;
    float sceneChangeSilenceCooldownTime = 10.0f;
    int minSceneTime = 15;
    int maxSceneTime = 60;
    float transitionTime = 3.0f;
    float transitionFromScale = 1.0f;
    float transitionToScale = 1.0f;
    float postProcessingProbability = 0.5f;
    double renderTargetSizeX = 1.0;
    double renderTargetSizeY = 1.0;
    float renderTargetSizeVR = 1.0f;
    QString ffmpegPath = QStringLiteral("ffmpeg");

private:
    void FromJson(const QJsonObject &json);

    QJsonObject m_unknownKeys; // kept on save
    QString m_saveError;
};
