/*
 * Keeps config.json and a CCfg object in step while another program may edit the same file. Load
 * parses the file into a fresh default object, and FromJson reads each known key through a
 * type-tolerant reader while carrying every other key along in m_unknownKeys. It also records
 * m_fileState, the normalized ToJson form of what the file held. Save and AdoptChangesOnDisk
 * compare each setting with m_fileState to tell changes made here from changes made on disk. Until
 * Load succeeds, m_filePath is empty, so Save writes the whole object and AdoptChangesOnDisk
 * returns false.
 */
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

// FromJson strips these keys from m_unknownKeys, so only keys that no field holds pass through
// unchanged.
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

// QJsonValue::toBool returns the given default for any non-bool, so "sendUsageStats": 1 leaves the
// field as it was.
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

// False when the file cannot be read or is not a JSON object.
bool readObject(const QString &path, QJsonObject *object)
{
    QFile file(path);
    // A file over kMaxConfigSize counts as unreadable, and it is never read into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxConfigSize)
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // Valid JSON whose top level is an array or a number fails here too.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    *object = doc.object();
    return true;
}

} // namespace

CCfg::CCfg() = default;

bool CCfg::Load(const QString &path)
{
    CCfg parsed; // starts from the defaults, so a missing or mistyped key reads as its default
    if (QFileInfo::exists(path)) {
        QJsonObject json;
        if (!readObject(path, &json))
            return false;
        parsed.FromJson(json);
    }
    *this = parsed;
    m_filePath = path;
    // This records the normalized form rather than the raw file, so later comparisons are not
    // upset by mistyped or missing keys.
    m_fileState = ToJson();
    return true;
}

bool CCfg::AdoptChangesOnDisk()
{
    QJsonObject disk;
    if (m_filePath.isEmpty() || !readObject(m_filePath, &disk))
        return false;
    const QJsonObject ours = ToJson();
    // A key that neither side has, such as one another program has just added, counts as unchanged
    // here and is adopted.
    auto changedHere = [&](const QString &key) { return ours.value(key) != m_fileState.value(key); };

    QJsonObject adopted = ours;
    // Example: minSceneTime was read as 15, was set to 20 here, and the file now says 30, so 20
    // stays. maxSceneTime is still 60 here and the file says 90, so 90 is taken.
    for (auto it = disk.constBegin(); it != disk.constEnd(); ++it) {
        if (!changedHere(it.key()))
            adopted.insert(it.key(), it.value());
    }
    CCfg parsed;
    // Re-parsing starts from the defaults, so a mistyped value on disk becomes the setting's
    // default, not the current value.
    parsed.FromJson(adopted);
    const QJsonObject result = parsed.ToJson();

    // A setting changed here stays changed: it is still to be written by the next save.
    QJsonObject state = m_fileState;
    // Only unchanged keys move to the disk's value, so keys changed here still differ from
    // m_fileState and stay pending for the next Save.
    for (auto it = result.constBegin(); it != result.constEnd(); ++it) {
        if (!changedHere(it.key()))
            state.insert(it.key(), it.value());
    }
    // The path is kept because the assignment below overwrites it with parsed's empty one.
    const QString filePath = m_filePath;
    *this = parsed;
    m_filePath = filePath;
    m_fileState = state;
    // The comparison covers the whole content, unknown keys included.
    return result != ours;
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
    // Anything but an array of exactly two numbers keeps the current size.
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
    // Unknown keys go in first and the known keys overwrite them, so a field's value always wins.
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

// A setting keeps the file's value when another program changed it there and this one did
// not; every other setting is written with this object's value (which also puts a value that
// reads the same in its usual form, e.g. a default for a mistyped key).
QJsonObject CCfg::MergedOnto(const QJsonObject &disk) const
{
    CCfg parsedDisk;
    parsedDisk.FromJson(disk);
    const QJsonObject diskValues = parsedDisk.ToJson();
    const QJsonObject ours = ToJson();

    // Starting from the disk object keeps any keys another program added since the last read.
    QJsonObject merged = disk;
    for (auto it = ours.constBegin(); it != ours.constEnd(); ++it) {
        const QJsonValue read = m_fileState.value(it.key());
        const bool changedHere = it.value() != read;
        // A key the file lacks is never changed there, so it is always written. Example:
        // transitionTime read as 3, still 3 here, and 5 on disk: the 5 stays. If it is 4 here, 4
        // is written.
        const bool changedThere = disk.contains(it.key()) && diskValues.value(it.key()) != read;
        if (changedHere || !changedThere)
            merged.insert(it.key(), it.value());
    }
    return merged;
}

bool CCfg::Save(const QString &path)
{
    // Saving to any other path writes the whole object and leaves m_fileState alone.
    const bool ownFile = !m_filePath.isEmpty() && path == m_filePath;
    QJsonObject content = ToJson();
    QJsonObject disk;
    if (ownFile && readObject(path, &disk))
        content = MergedOnto(disk); // an unreadable file is replaced by this whole object
    if (!CAtomicFile::Write(path, QJsonDocument(content).toJson(QJsonDocument::Indented)))
        return false;
    if (ownFile)
        m_fileState = ToJson(); // what changed here is on disk now
    return true;
}
