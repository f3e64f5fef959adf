#include "engine/CCfg.h"

#include "engine/CAtomicFile.h"
#include "engine/CJsonFloat.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The configuration is a page of settings; a larger file is not a configuration.
const qint64 kMaxConfigSize = 16 * 1024 * 1024;

const char *const kKnownKeys[] = {
    "playlistToRun", "sendUsageStats", "checkForNewVersion", "randNextScene", "layerScenesInVR",
    "preferOpenVR", "captureSound", "captureRecordingDevice", "enablePreloader",
    "maxSoundCaptureSilence", "sceneChangeSilenceTime", "sceneChangeSilenceCooldownTime",
    "minSceneTime", "maxSceneTime", "transitionTime", "transitionFromScale", "transitionToScale",
    "postProcessingProbability", "renderTargetSize", "renderTargetSizeVR", "ffmpegPath"};

// Each reader gives the default when the key is missing or holds another type.
void read(const QJsonObject &json, const char *key, QString *field)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isString())
        *field = value.toString();
}

void read(const QJsonObject &json, const char *key, bool *field)
{
    *field = json.value(QLatin1String(key)).toBool(*field);
}

void read(const QJsonObject &json, const char *key, int *field)
{
    *field = json.value(QLatin1String(key)).toInt(*field); // a fraction is not a whole number: default
}

void read(const QJsonObject &json, const char *key, float *field)
{
    *field = CJsonFloat::Read(json.value(QLatin1String(key)), *field);
}

} // namespace

CCfg::CCfg() = default;

bool CCfg::Load(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        *this = CCfg();
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxConfigSize)
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;

    CCfg parsed; // starts from the defaults, so a missing or mistyped key reads as its default
    parsed.FromJson(doc.object());
    *this = parsed;
    return true;
}

void CCfg::FromJson(const QJsonObject &json)
{
    read(json, "playlistToRun", &playlistToRun);
    read(json, "sendUsageStats", &sendUsageStats);
    read(json, "checkForNewVersion", &checkForNewVersion);
    read(json, "randNextScene", &randNextScene);
    read(json, "layerScenesInVR", &layerScenesInVR);
    read(json, "preferOpenVR", &preferOpenVR);
    read(json, "captureSound", &captureSound);
    read(json, "captureRecordingDevice", &captureRecordingDevice);
    read(json, "enablePreloader", &enablePreloader);
    read(json, "maxSoundCaptureSilence", &maxSoundCaptureSilence);
    read(json, "sceneChangeSilenceTime", &sceneChangeSilenceTime);
    read(json, "sceneChangeSilenceCooldownTime", &sceneChangeSilenceCooldownTime);
    read(json, "minSceneTime", &minSceneTime);
    read(json, "maxSceneTime", &maxSceneTime);
    read(json, "transitionTime", &transitionTime);
    read(json, "transitionFromScale", &transitionFromScale);
    read(json, "transitionToScale", &transitionToScale);
    read(json, "postProcessingProbability", &postProcessingProbability);
    read(json, "renderTargetSizeVR", &renderTargetSizeVR);
    read(json, "ffmpegPath", &ffmpegPath);

    const QJsonArray size = json.value(QStringLiteral("renderTargetSize")).toArray();
    if (size.size() == 2 && size.at(0).isDouble() && size.at(1).isDouble()) {
        renderTargetSizeX = size.at(0).toDouble();
        renderTargetSizeY = size.at(1).toDouble();
    }

    m_unknownKeys = json;
    for (const char *key : kKnownKeys)
        m_unknownKeys.remove(QLatin1String(key));
}

QJsonObject CCfg::ToJson() const
{
    QJsonObject json = m_unknownKeys;
    json.insert(QStringLiteral("playlistToRun"), playlistToRun);
    json.insert(QStringLiteral("sendUsageStats"), sendUsageStats);
    json.insert(QStringLiteral("checkForNewVersion"), checkForNewVersion);
    json.insert(QStringLiteral("randNextScene"), randNextScene);
    json.insert(QStringLiteral("layerScenesInVR"), layerScenesInVR);
    json.insert(QStringLiteral("preferOpenVR"), preferOpenVR);
    json.insert(QStringLiteral("captureSound"), captureSound);
    json.insert(QStringLiteral("captureRecordingDevice"), captureRecordingDevice);
    json.insert(QStringLiteral("enablePreloader"), enablePreloader);
    json.insert(QStringLiteral("maxSoundCaptureSilence"), maxSoundCaptureSilence);
    json.insert(QStringLiteral("sceneChangeSilenceTime"), double(sceneChangeSilenceTime));
    json.insert(QStringLiteral("sceneChangeSilenceCooldownTime"), double(sceneChangeSilenceCooldownTime));
    json.insert(QStringLiteral("minSceneTime"), minSceneTime);
    json.insert(QStringLiteral("maxSceneTime"), maxSceneTime);
    json.insert(QStringLiteral("transitionTime"), double(transitionTime));
    json.insert(QStringLiteral("transitionFromScale"), double(transitionFromScale));
    json.insert(QStringLiteral("transitionToScale"), double(transitionToScale));
    json.insert(QStringLiteral("postProcessingProbability"), double(postProcessingProbability));
    json.insert(QStringLiteral("renderTargetSize"), QJsonArray({renderTargetSizeX, renderTargetSizeY}));
    json.insert(QStringLiteral("renderTargetSizeVR"), double(renderTargetSizeVR));
    json.insert(QStringLiteral("ffmpegPath"), ffmpegPath);
    return json;
}

bool CCfg::Save(const QString &path)
{
    m_saveError.clear();
    return CAtomicFile::Write(path, QJsonDocument(ToJson()).toJson(QJsonDocument::Indented), &m_saveError);
}
