#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Creation date of a scene as the scene file stores it; all zero means "no date".
struct CSceneDate
{
    quint16 year = 0;
    quint16 month = 0;
    quint16 day = 0;
    quint16 hour = 0;
    quint16 minute = 0;
    quint16 second = 0;

    bool isEmpty() const { return !year && !month && !day && !hour && !minute && !second; }
};

// One scene file (.vxc, a ZIP archive whose "scene.json" holds the metadata).
// Load() and Save() never leave a half-changed object or a half-written file.
class CScene
{
public:
    // Bits of m_flags.
    enum Flag {
        FlagBackground = 1,
        FlagForeground = 2,
        FlagPostprocessing = 4,
        FlagTransition = 8,
        FlagHidden = 2048, // an installed scene the catalogue leaves out
    };

    CScene();
    virtual ~CScene();

    // Reads the metadata of the scene file at path. On failure (not a ZIP archive,
    // no scene.json, scene.json not a JSON object) the object keeps every value it had.
    // The flag is accepted for the engine's interface and changes nothing: only the
    // metadata is kept in memory, the content stays in the file.
    bool Load(const QString &path, bool flag);
    // Writes scene.json anew into path and copies every other member byte for byte from
    // the archive found at path or, when there is none, from the file last loaded (if it
    // still exists); the file is replaced atomically. The flag is accepted for the engine's
    // interface and changes nothing: a save never drops a member. When the archive the
    // members come from is not a readable scene, nothing is written (false): its content
    // would be lost. With neither file, path gets a new archive holding scene.json alone.
    //
    // Before anything is written, the members to copy are checked: a member that cannot be
    // copied as stored (encrypted, a NUL byte in its name), an archive of more than
    // CZipMember::MaxMembers members, and one whose members share or overlap their data
    // (whose copy could be many times the file's size) are refused; the file stays as it
    // was. So a save never writes more member data than the file it copies from holds.
    bool Save(const QString &path, bool flag);
    // Why the last Save failed, in the system's words ("Permission denied"); empty after a success.
    QString GetSaveError() const { return m_saveError; }

    virtual QString GetId() const;
    virtual QString GetName() const;
    virtual QString GetFile() const; // the path of the last successful Load
    QString GetAuthor() const;
    QString GetDesc() const;
    QString GetLicenseType() const;
    QStringList GetTags() const;

    // The web page of a licence type such as "CC BY 4.0"; empty for an unknown type.
    static QString GetLicenseUrl(const QString &licenseType);

    // The scene.json object that Save writes: the known keys and every unknown key kept from Load.
    QJsonObject ToJson() const;

    // Members the front-ends read and write directly.
    QString m_id;
    QString m_name;
    QString m_author;
    QString m_desc;
    QString m_licenseType;
    int m_flags = 0;             // type flag word, see Flag
    bool m_relicensing = false;  // relicensing possible
    QStringList m_tags;
    CSceneDate m_created;
    QString m_file;

private:
    void FromJson(const QJsonObject &json);

    bool Fail(const QString &reason);

    QJsonObject m_unknownKeys; // keys of scene.json this version does not know, kept on save
    QString m_saveError;
};
