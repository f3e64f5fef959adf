#include "engine/CScene.h"

#include "engine/CArchiveFile.h"
#include "engine/CAtomicFile.h"
#include "engine/CZipMember.h"
#include "engine/CZipSource.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QVector>

#include <algorithm>

#include <quazip.h>
#include <quazipfile.h>

namespace {

const QString kSceneJson = QStringLiteral("scene.json");

// scene.json holds a few short texts; anything larger is not a scene description,
// and reading it whole would let a crafted archive exhaust memory.
const qint64 kMaxSceneJsonSize = 4 * 1024 * 1024;

bool readSceneJson(const QString &path, QJsonObject *out)
{
    CZipSource source(path); // a regular file, read in as few steps as it allows
    if (!source.device())
        return false;
    QuaZip zip(source.device());
    if (!CZipMember::OpenForReading(&zip))
        return false;
    if (!CZipMember::Find(&zip, kSceneJson.toUtf8()))
        return false;
    QuaZipFile member(&zip);
    if (!member.open(QIODevice::ReadOnly) || member.usize() > kMaxSceneJsonSize)
        return false;
    const QByteArray data = member.read(kMaxSceneJsonSize + 1);
    member.close();
    // close() checks the CRC once the whole member was read: a damaged member fails here.
    if (member.getZipError() != UNZ_OK || data.size() > kMaxSceneJsonSize)
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    *out = doc.object();
    return true;
}

// A date is six integers within the range of the stored 16-bit fields; anything else is no date.
CSceneDate dateFromJson(const QJsonValue &value)
{
    const QJsonArray parts = value.toArray();
    if (parts.size() != 6)
        return CSceneDate();
    int numbers[6];
    for (int i = 0; i < 6; ++i) {
        numbers[i] = parts.at(i).toInt(-1);
        if (numbers[i] < 0 || numbers[i] > 0xFFFF)
            return CSceneDate();
    }
    CSceneDate date;
    date.year = quint16(numbers[0]);
    date.month = quint16(numbers[1]);
    date.day = quint16(numbers[2]);
    date.hour = quint16(numbers[3]);
    date.minute = quint16(numbers[4]);
    date.second = quint16(numbers[5]);
    return date;
}

QStringList stringsFromJson(const QJsonValue &value)
{
    QStringList result;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &item : array) {
        if (item.isString())
            result.append(item.toString());
    }
    return result;
}

struct DataRange
{
    qint64 start = 0;
    qint64 length = 0;
};

// Why the members other than scene.json cannot be copied into a new file (empty when they
// can), found before anything is written. Besides members that cannot be copied as they
// are, an archive whose members share or overlap their data is refused: its entries may
// all point at one large member, and copying each would write it again and again (a few
// MB could fill the disk). So the data copied never exceeds the size of the file itself.
QString copyProblem(QuaZip *source, qint64 fileSize)
{
    QVector<DataRange> ranges;
    qint64 total = 0;
    for (bool more = source->goToFirstFile(); more; more = source->goToNextFile()) {
        if (CZipMember::StoredName(source) == kSceneJson.toUtf8())
            continue;
        const QString problem = CZipMember::CopyProblem(source);
        if (!problem.isEmpty())
            return problem;
        DataRange range;
        const bool located = CZipMember::DataRange(source, &range.start, &range.length);
        total += range.length; // the directory's claim, known also when the member cannot be opened
        if (total > fileSize || range.start + range.length > fileSize)
            return QStringLiteral("its members claim more data than the file holds (a damaged or crafted archive)");
        if (!located)
            return QStringLiteral("a member cannot be read");
        ranges.append(range);
    }
    if (source->getZipError() != UNZ_OK)
        return QStringLiteral("its list of members is damaged");
    std::sort(ranges.begin(), ranges.end(),
              [](const DataRange &a, const DataRange &b) { return a.start < b.start; });
    for (int i = 1; i < ranges.size(); ++i) {
        if (ranges.at(i).start < ranges.at(i - 1).start + ranges.at(i - 1).length)
            return QStringLiteral("its members overlap each other in the file (a damaged or crafted archive)");
    }
    return QString();
}

// The new scene file. QuaZip seeks back to fill in headers after writing, and a seek
// clears the error a failed write left on the device, so the first one is kept here.
// Unbuffered, so that a write that fails says why at once.
class SceneSaveFile : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;
    bool open() { return QSaveFile::open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    QString firstWriteError() const { return m_firstWriteError; }

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        // A write the system cut short leaves no error; the next one fails with the reason.
        qint64 done = 0;
        while (done < length) {
            const qint64 written = QSaveFile::writeData(data + done, length - done);
            if (written <= 0) {
                if (m_firstWriteError.isEmpty())
                    m_firstWriteError = CAtomicFile::Reason(*this);
                return -1;
            }
            done += written;
        }
        return done;
    }

private:
    QString m_firstWriteError;
};

bool copyOtherMembers(QuaZip *source, QuaZip *target)
{
    for (bool more = source->goToFirstFile(); more; more = source->goToNextFile()) {
        if (CZipMember::StoredName(source) == kSceneJson.toUtf8())
            continue;
        if (!CZipMember::CopyStored(source, target))
            return false;
    }
    return source->getZipError() == UNZ_OK;
}

} // namespace

CScene::CScene() = default;

CScene::~CScene() = default;

bool CScene::Load(const QString &path, bool flag)
{
    // Only the metadata is kept in memory; the content stays in the file either way.
    Q_UNUSED(flag)
    QJsonObject json;
    if (!readSceneJson(path, &json))
        return false;
    CScene parsed;
    parsed.FromJson(json);
    parsed.m_file = path;
    *this = parsed;
    return true;
}

bool CScene::Save(const QString &path, bool flag)
{
    Q_UNUSED(flag)
    m_saveError.clear();
    // A file that is there but is not a readable scene is left alone: writing over it
    // would drop whatever it holds.
    // The content members come from the file being replaced or, for a save to a new
    // path, from the file the scene was loaded from: a save never drops them.
    const QString sourcePath = QFileInfo::exists(path) ? path
                             : (!m_file.isEmpty() && QFileInfo::exists(m_file) ? m_file : QString());
    const bool copying = !sourcePath.isEmpty();
    QJsonObject existing;
    CArchiveFile sourceFile(sourcePath);
    QuaZip source(&sourceFile);
    // The reason names the file the content comes from only when it is not the one saved.
    const QString from = sourcePath == path ? QString() : QStringLiteral(" (%1)").arg(sourcePath);
    if (copying && (!readSceneJson(sourcePath, &existing) || !CZipMember::OpenForReading(&source)))
        return Fail(QStringLiteral("the scene file%1 cannot be read as a scene, or has more than %2 members")
                        .arg(from, QString::number(CZipMember::MaxMembers)));
    if (copying) {
        const QString problem = copyProblem(&source, QFileInfo(sourcePath).size());
        if (!problem.isEmpty())
            return Fail(QStringLiteral("the content of the scene file%1 cannot be copied: %2").arg(from, problem));
    }

    SceneSaveFile file(path);
    if (!file.open())
        return CAtomicFile::Cancel(file, &m_saveError);
    QuaZip target(&file);
    target.setAutoClose(false); // the QSaveFile is committed below, only when all went well
    // No UTF-8 flag for the whole archive: each copied member keeps its own.
    if (!target.open(QuaZip::mdCreate))
        return CAtomicFile::Cancel(file, &m_saveError);
    bool ok = CZipMember::Write(&target, kSceneJson, QJsonDocument(ToJson()).toJson(QJsonDocument::Indented),
                                QDateTime::currentDateTime());
    if (ok && copying)
        ok = copyOtherMembers(&source, &target);
    target.close();
    // Flushed here, so that a full disk is reported with the system's own words before
    // cancelling replaces them.
    ok = ok && target.getZipError() == ZIP_OK && file.flush();
    if (!ok) {
        // A write error of the file (a full disk) says more than the archive's own failure.
        Fail(file.firstWriteError().isEmpty() ? QStringLiteral("the scene's content could not be copied")
                                              : file.firstWriteError());
        file.cancelWriting();
        return false;
    }
    return CAtomicFile::Commit(file, &m_saveError);
}

bool CScene::Fail(const QString &reason)
{
    m_saveError = reason;
    return false;
}


QJsonObject CScene::ToJson() const
{
    QJsonObject json = m_unknownKeys;
    json.insert(QStringLiteral("id"), m_id);
    json.insert(QStringLiteral("name"), m_name);
    json.insert(QStringLiteral("author"), m_author);
    json.insert(QStringLiteral("description"), m_desc);
    json.insert(QStringLiteral("license"), m_licenseType);
    json.insert(QStringLiteral("tags"), QJsonArray::fromStringList(m_tags));
    json.insert(QStringLiteral("flags"), m_flags);
    json.insert(QStringLiteral("relicensing"), m_relicensing);
    if (m_created.isEmpty()) {
        json.remove(QStringLiteral("created"));
    } else {
        json.insert(QStringLiteral("created"),
                    QJsonArray({int(m_created.year), int(m_created.month), int(m_created.day),
                                int(m_created.hour), int(m_created.minute), int(m_created.second)}));
    }
    return json;
}

void CScene::FromJson(const QJsonObject &json)
{
    m_id = json.value(QStringLiteral("id")).toString();
    m_name = json.value(QStringLiteral("name")).toString();
    m_author = json.value(QStringLiteral("author")).toString();
    m_desc = json.value(QStringLiteral("description")).toString();
    m_licenseType = json.value(QStringLiteral("license")).toString();
    m_tags = stringsFromJson(json.value(QStringLiteral("tags")));
    m_flags = json.value(QStringLiteral("flags")).toInt(0);
    m_relicensing = json.value(QStringLiteral("relicensing")).toBool(false);
    m_created = dateFromJson(json.value(QStringLiteral("created")));

    m_unknownKeys = json;
    for (const char *key : {"id", "name", "author", "description", "license", "tags", "flags",
                            "relicensing", "created"})
        m_unknownKeys.remove(QLatin1String(key));
}

QString CScene::GetId() const { return m_id; }
QString CScene::GetName() const { return m_name; }
QString CScene::GetFile() const { return m_file; }
QString CScene::GetAuthor() const { return m_author; }
QString CScene::GetDesc() const { return m_desc; }
QString CScene::GetLicenseType() const { return m_licenseType; }
QStringList CScene::GetTags() const { return m_tags; }

QString CScene::GetLicenseUrl(const QString &licenseType)
{
    // "CC BY-SA 4.0" and the like; letter case and extra spaces do not matter.
    const QStringList words = licenseType.simplified().toUpper().split(QLatin1Char(' '));
    if (words.value(0) == QLatin1String("CC0")
        && (words.size() == 1 || (words.size() == 2 && words.at(1) == QLatin1String("1.0"))))
        return QStringLiteral("https://creativecommons.org/publicdomain/zero/1.0/");

    static const QHash<QString, QString> kinds = {
        {QStringLiteral("BY"), QStringLiteral("by")},
        {QStringLiteral("BY-SA"), QStringLiteral("by-sa")},
        {QStringLiteral("BY-ND"), QStringLiteral("by-nd")},
        {QStringLiteral("BY-NC"), QStringLiteral("by-nc")},
        {QStringLiteral("BY-NC-SA"), QStringLiteral("by-nc-sa")},
        {QStringLiteral("BY-NC-ND"), QStringLiteral("by-nc-nd")},
    };
    if (words.size() != 3 || words.at(0) != QLatin1String("CC") || !kinds.contains(words.at(1)))
        return QString();
    const QString &version = words.at(2);
    if (version != QLatin1String("3.0") && version != QLatin1String("4.0"))
        return QString();
    return QStringLiteral("https://creativecommons.org/licenses/%1/%2/").arg(kinds.value(words.at(1)), version);
}
