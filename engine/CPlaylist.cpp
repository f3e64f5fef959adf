/*
 * Loads and saves a playlist as one JSON object: settings at the top level and five lists of entry
 * objects, each under a key from kListKeys. Load reads the file through readJsonObject and only
 * then changes the object, so a failed load changes nothing. It fills the settings, taking
 * fallbacks from a freshly built CPlaylist, and replaces each list, deleting the old entries. Keys
 * it does not know go into m_unknownKeys, and each entry keeps its own unknown keys the same way.
 * Save starts from those unknown keys, writes the known ones over them and hands the indented text
 * to CAtomicFile::Write, which records any failure in m_saveError.
 */
#include "engine/CPlaylist.h"

#include "engine/CAtomicFile.h"
#include "engine/CJsonFloat.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// A playlist names a few hundred scenes at most; a larger file is not a playlist.
const qint64 kMaxPlaylistSize = 64 * 1024 * 1024;

// The keys entryFromJson reads; every other key of an entry object survives in unknownKeys and is
// written back by entryToJson.
const char *const kEntryKeys[] = {"id", "file", "duration", "sceneFlags", "layered"};
// Must stay in the order of lists(): Load and Save pair kListKeys[i] with lists().at(i) by index,
// so reordering one side stores each list under the wrong key.
const char *const kListKeys[] = {"transition", "standalone", "background", "foreground", "postprocessing"};
// Top-level keys Load reads besides the lists; together with kListKeys they are what m_unknownKeys
// leaves out.
const char *const kOtherKeys[] = {"timeline", "recordWidth", "recordHeight", "recordFPS",
                                  "recordScreenScale", "musicFile", "recordOutputFile", "recordFormat",
                                  "recordQuality"};

// The caller owns the returned entry. A missing or mistyped value gives empty text, 0 or false:
// "duration": "5" or 2.5 both read as 0, since toInt accepts only whole numbers. matched is not
// stored and starts false.
CPlaylistEntry *entryFromJson(const QJsonObject &json)
{
    auto *entry = new CPlaylistEntry;
    entry->id = json.value(QStringLiteral("id")).toString();
    entry->file = json.value(QStringLiteral("file")).toString();
    entry->duration = json.value(QStringLiteral("duration")).toInt(0);
    entry->sceneFlags = json.value(QStringLiteral("sceneFlags")).toInt(0);
    entry->layered = json.value(QStringLiteral("layered")).toBool(false);
    // The whole object is copied and the known keys are stripped, so only what this code does not
    // understand remains.
    entry->unknownKeys = json;
    for (const char *key : kEntryKeys)
        entry->unknownKeys.remove(QLatin1String(key));
    return entry;
}

QJsonObject entryToJson(const CPlaylistEntry &entry)
{
    // Unknown keys go in first and the inserts below overwrite them, so a known field always comes
    // from the entry itself.
    QJsonObject json = entry.unknownKeys;
    json.insert(QStringLiteral("id"), entry.id);
    json.insert(QStringLiteral("file"), entry.file);
    json.insert(QStringLiteral("duration"), entry.duration);
    json.insert(QStringLiteral("sceneFlags"), entry.sceneFlags);
    json.insert(QStringLiteral("layered"), entry.layered);
    return json;
}

// Items that are not objects are not entries and are skipped.
QList<CPlaylistEntry *> listFromJson(const QJsonValue &value)
{
    QList<CPlaylistEntry *> list;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &item : array) {
        if (item.isObject())
            list.append(entryFromJson(item.toObject()));
    }
    return list;
}

QJsonArray listToJson(const QList<CPlaylistEntry *> &list)
{
    QJsonArray array;
    for (const CPlaylistEntry *entry : list) {
        // A null pointer in a list is skipped, so it saves one entry fewer than the list's size.
        if (entry)
            array.append(entryToJson(*entry));
    }
    return array;
}

// On any failure out is left untouched. A top-level array or scalar fails just as a syntax error
// does.
bool readJsonObject(const QString &path, QJsonObject *out)
{
    QFile file(path);
    // The size is checked before readAll, so an oversized file is refused without being read into
    // memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPlaylistSize)
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    *out = doc.object();
    return true;
}

} // namespace

CPlaylist::CPlaylist() = default;

// The playlist owns every entry of the five lists and deletes them all here.
CPlaylist::~CPlaylist()
{
    for (QList<CPlaylistEntry *> *list : lists())
        qDeleteAll(*list);
}

// Pointers to the member lists, so Load, Save and the destructor can treat all five by index.
QList<QList<CPlaylistEntry *> *> CPlaylist::lists()
{
    return {&m_transition, &m_standalone, &m_background, &m_foreground, &m_postprocessing};
}

bool CPlaylist::Load(const QString &path)
{
    QJsonObject json;
    if (!readJsonObject(path, &json))
        return false;

    // Missing keys read as a new playlist has them.
    const CPlaylist defaults;
    m_timeline = json.value(QStringLiteral("timeline")).toBool(false);
    m_recordWidth = json.value(QStringLiteral("recordWidth")).toInt(defaults.m_recordWidth);
    m_recordHeight = json.value(QStringLiteral("recordHeight")).toInt(defaults.m_recordHeight);
    m_recordFPS = json.value(QStringLiteral("recordFPS")).toInt(defaults.m_recordFPS);
    // A stored 1e300 reads as the largest float rather than infinity.
    m_recordScreenScale = CJsonFloat::Read(json.value(QStringLiteral("recordScreenScale")), defaults.m_recordScreenScale);
    m_musicFile = json.value(QStringLiteral("musicFile")).toString();
    m_recordOutputFile = json.value(QStringLiteral("recordOutputFile")).toString();
    m_recordFormat = json.value(QStringLiteral("recordFormat")).toString(defaults.m_recordFormat);
    m_recordQuality = json.value(QStringLiteral("recordQuality")).toString(defaults.m_recordQuality);

    const QList<QList<CPlaylistEntry *> *> targets = lists();
    for (int i = 0; i < targets.size(); ++i) {
        // The old entries are deleted before the list is replaced, or they would leak; a missing
        // or non-array key gives an empty list.
        qDeleteAll(*targets.at(i));
        *targets.at(i) = listFromJson(json.value(QLatin1String(kListKeys[i])));
    }

    // The list keys and the other known keys are removed here, so m_unknownKeys holds only keys
    // this code does not read.
    m_unknownKeys = json;
    for (const char *key : kListKeys)
        m_unknownKeys.remove(QLatin1String(key));
    for (const char *key : kOtherKeys)
        m_unknownKeys.remove(QLatin1String(key));
    return true;
}

bool CPlaylist::Save(const QString &path)
{
    // Unknown keys first; every known key inserted below overwrites any copy of it.
    QJsonObject json = m_unknownKeys;
    json.insert(QStringLiteral("timeline"), m_timeline);
    const QList<QList<CPlaylistEntry *> *> sources = lists();
    for (int i = 0; i < sources.size(); ++i)
        json.insert(QLatin1String(kListKeys[i]), listToJson(*sources.at(i)));
    json.insert(QStringLiteral("recordWidth"), m_recordWidth);
    json.insert(QStringLiteral("recordHeight"), m_recordHeight);
    json.insert(QStringLiteral("recordFPS"), m_recordFPS);
    json.insert(QStringLiteral("recordScreenScale"), double(m_recordScreenScale));
    json.insert(QStringLiteral("musicFile"), m_musicFile);
    json.insert(QStringLiteral("recordOutputFile"), m_recordOutputFile);
    json.insert(QStringLiteral("recordFormat"), m_recordFormat);
    json.insert(QStringLiteral("recordQuality"), m_recordQuality);

    // Cleared first, so the message reflects this save only and stays empty when it succeeds.
    m_saveError.clear();
    return CAtomicFile::Write(path, QJsonDocument(json).toJson(QJsonDocument::Indented), &m_saveError);
}

int CPlaylist::totalScenes() const
{
    return m_transition.size() + m_standalone.size() + m_background.size() + m_foreground.size()
        + m_postprocessing.size();
}
