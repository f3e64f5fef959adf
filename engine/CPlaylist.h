#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// One entry of a playlist list. The lists of CPlaylist own their entries
// (created with new, freed with delete when taken out of a list).
struct CPlaylistEntry
{
    QString id;
    QString file;       // scene file, or a layered scene text "bg;fg;pp" when layered
    int duration = 0;   // timeline entries only
    int sceneFlags = 0; // scene selection: the scene's type flag word; timeline: 8 for a transition
    bool matched = false; // scratch mark while synchronising a list
    bool layered = false;
    QJsonObject unknownKeys; // keys of the stored entry this version does not know, kept on save
};

// A playlist file (.vxp, JSON). A load that fails leaves the object as it was.
class CPlaylist
{
public:
    CPlaylist();
    ~CPlaylist();
    CPlaylist(const CPlaylist &) = delete;
    CPlaylist &operator=(const CPlaylist &) = delete;

    bool Load(const QString &path);
    bool Save(const QString &path); // atomic: the old file stays whole if the write fails
    // Why the last Save failed, in the system's words; empty after a success.
    QString GetSaveError() const { return m_saveError; }
    int totalScenes() const;        // entries in all five lists

    bool m_timeline = false; // mode flag: true for a timeline playlist
    QList<CPlaylistEntry *> m_transition;
    QList<CPlaylistEntry *> m_standalone; // also the timeline's entries, in order
    QList<CPlaylistEntry *> m_background;
    QList<CPlaylistEntry *> m_foreground;
    QList<CPlaylistEntry *> m_postprocessing;
    int m_recordWidth = 1920;
    int m_recordHeight = 1080;
    int m_recordFPS = 30;
    float m_recordScreenScale = 1.0f;
    QString m_musicFile;
    QString m_recordOutputFile;
    QString m_recordFormat = QStringLiteral("copy");      // "copy" (the video as recorded) or "mp4"
    QString m_recordQuality = QStringLiteral("standard"); // of an MP4: "high", "standard" or "small"

private:
    QList<QList<CPlaylistEntry *> *> lists(); // the five lists in file order

    QJsonObject m_unknownKeys; // kept on save
    QString m_saveError;
};
