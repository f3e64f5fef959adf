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
    // Writes the settings atomically. Onto the file they were loaded from, only the settings
    // changed here since then (or since the last save) are written over what the file holds
    // at that moment, so that another program's changes to the others survive; a setting the
    // file lacks is written too. Any other path gets this object's whole content.
    bool Save(const QString &path);
    QJsonObject ToJson() const; // this object's whole content, unknown keys included

    // Takes over, from the file this object was loaded from, the value of every setting not
    // changed here (another program saved it). True when a setting's value changed. A file
    // that is missing or is not a JSON object changes nothing.
    bool AdoptChangesOnDisk();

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
    QJsonObject MergedOnto(const QJsonObject &disk) const;

    QJsonObject m_unknownKeys; // kept on save
    // The file this object was loaded from, and every setting as it was last read from or
    // written to it: a setting whose value differs from it was changed here.
    QString m_filePath;
    QJsonObject m_fileState;
};
