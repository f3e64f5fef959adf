#pragma once

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>

#include "catalogue/CSceneViewModel.h"
#include "engine/CPlaylist.h"
#ifdef VELMOR_STUDIO
#include "models/QQmlObjectListModelBase.h"
#endif

class QObjectListModel;
#ifdef VELMOR_STUDIO
class CTimelineEntryViewModel;
template <class T> class QQmlObjectListModel;
#endif

// The view model of one playlist file (.vxp) in the user's playlist folder.
//
// It holds the engine playlist, loaded when the view model is built, and shows QML the
// playlist's name (writing it renames the file), its path and its scenes. A playlist is
// either a scene selection (mode flag false: per scene type, the scenes the player may
// pick from) or, in the Studio, a timeline playlist (mode flag true: timed, layered
// entries kept in the standalone list).
//
// The content is turned into view-model form once, when the playlist first becomes active
// (loadScenes), and back into engine form when it is saved (save).
//
// Two shapes, chosen by the program being built:
//   VELMOR_STUDIO  adds the recording settings, isPlaylist and the timeline;
//   VELMOR_CONFIG  has neither, its writers return nothing and its signals carry no value,
//                  and it never writes the file of a timeline playlist.
//
// The timeline half of the Studio shape (building the timeline from the standalone entries,
// writing it back, the timeline invokables and totalDuration) lives in
// CPlaylistViewModelTimeline.cpp, which belongs to the timeline code. This file calls into it
// through the private hooks below and timelineModel() only.
class CPlaylistViewModel : public QObject
{
    Q_OBJECT
#ifdef VELMOR_STUDIO
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(int scenesSelected READ scenesSelected WRITE setScenesSelected NOTIFY scenesSelectedChanged)
    Q_PROPERTY(bool readOnly READ readOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(QString filepath READ filepath CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QQmlListProperty<CSceneViewModel> scenes READ qmlScenes NOTIFY scenesChanged)
    Q_PROPERTY(int recordWidth READ recordWidth WRITE setRecordWidth NOTIFY recordWidthChanged)
    Q_PROPERTY(int recordHeight READ recordHeight WRITE setRecordHeight NOTIFY recordHeightChanged)
    Q_PROPERTY(int recordFPS READ recordFPS WRITE setRecordFPS NOTIFY recordFPSChanged)
    Q_PROPERTY(float recordScreenScale READ recordScreenScale WRITE setRecordScreenScale NOTIFY recordScreenScaleChanged)
    Q_PROPERTY(QString musicFile READ musicFile WRITE setMusicFile NOTIFY musicFileChanged)
    Q_PROPERTY(QString recordOutputFile READ recordOutputFile WRITE setRecordOutputFile NOTIFY recordOutputFileChanged)
    Q_PROPERTY(bool isPlaylist READ isPlaylist NOTIFY isPlaylistChanged)
    Q_PROPERTY(QQmlObjectListModelBase *timeline READ timelineModel CONSTANT)
#else
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool readOnly READ readOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(int scenesSelected READ scenesSelected WRITE setScenesSelected NOTIFY scenesSelectedChanged)
    Q_PROPERTY(QString filepath READ filepath CONSTANT)
    Q_PROPERTY(QQmlListProperty<CSceneViewModel> scenes READ qmlScenes NOTIFY scenesChanged)
#endif

public:
    // Only for QML's creatable type: empty name and path, nothing loaded.
    CPlaylistViewModel();
#ifdef VELMOR_STUDIO
    // Loads the engine playlist from filepath (when not empty); isPlaylist is the mode flag
    // the playlist starts with, which the file's own flag replaces if the file loads.
    CPlaylistViewModel(const QString &filepath, const QString &name, bool isPlaylist);
#else
    CPlaylistViewModel(const QString &filepath, const QString &name);
#endif
    ~CPlaylistViewModel() override;

    // The file of the playlist called name: "[userpath]playlists/<name>.vxp", resolved.
    static QString playlistPath(const QString &name);
    // The same path still in token form, as the player receives it.
    static QString playlistTokenPath(const QString &name);
    // Whether name can name a playlist file: it must stay a plain file name inside the
    // playlist folder, so "", ".", ".." and names holding "/" or "\" are refused. Files
    // already in the folder are found by any such name.
    static bool isValidName(const QString &name);
    // Why name cannot be given to a playlist, in the user's words, or "" when it can: it
    // must be a valid name that also avoids : * ? " < > |, which other systems' file
    // names refuse (a playlist folder may be shared with them). Judged without surrounding
    // spaces, which the playlist panel drops from what it sets.
    static QString nameProblem(const QString &name);

    // The first catalogue scene that entry names: by id when the entry and the scene both
    // have one, otherwise by file path ignoring case (an empty entry id is then filled in).
    // Looked up in the catalogue's CSceneIndex, so a playlist of M entries is loaded in
    // time proportional to M, not to M times the catalogue.
    static CSceneViewModel *findScene(QObjectListModel *sceneList, CPlaylistEntry *entry);

    bool selected() const { return m_selected; }
    int scenesSelected() const { return m_scenesSelected; }
    bool readOnly() const { return m_readOnly; }
    QString filepath() const { return m_filepath; }
    QString name() const { return m_name; }
    bool isLoaded() const { return m_loaded; }

    // The playlist's scenes: plain pointers into the catalogue, never owned.
    const QList<CSceneViewModel *> &scenes() const { return m_scenes; }
    // Replaces the scenes (no signal); the engine lists follow at the next save.
    void setScenes(const QList<CSceneViewModel *> &scenes) { m_scenes = scenes; }
    QQmlListProperty<CSceneViewModel> qmlScenes();

    // The engine playlist, for code that reads what a save has written.
    const CPlaylist &playlist() const { return m_playlist; }

    // Renames the playlist and its file. Does nothing for an unchanged name, a name with a
    // nameProblem, or
    // when another file already has the new name (renaming onto it would make the next save
    // overwrite that playlist).
    void setName(const QString &name);

    // Turns the engine content into view-model form, once.
    void loadScenes(QObjectListModel *sceneList);
    // Writes the view-model form back and saves the file. A scene selection whose lists did
    // not change is only written when force is set; then the result is false.
    // A deleted playlist's file is never written again, it stays deleted.
    bool save(bool force);
    void markFileDeleted() { m_fileDeleted = true; }

#ifdef VELMOR_STUDIO
    int recordWidth() const { return m_playlist.m_recordWidth; }
    int recordHeight() const { return m_playlist.m_recordHeight; }
    int recordFPS() const { return m_playlist.m_recordFPS; }
    float recordScreenScale() const { return m_playlist.m_recordScreenScale; }
    QString musicFile() const { return m_playlist.m_musicFile; }
    QString recordOutputFile() const { return m_playlist.m_recordOutputFile; }
    bool isPlaylist() const { return m_playlist.m_timeline; }
    QQmlObjectListModelBase *timelineModel() const; // timeline code
    QQmlObjectListModel<CTimelineEntryViewModel> *timeline() const { return m_timeline; }

    // Sum of the timeline's durations (timeline code).
    int totalDuration() const;

Q_SIGNALS:
    void selectedChanged(bool selected);
    void scenesSelectedChanged(int scenesSelected);
    void readOnlyChanged(bool readOnly);
    void nameChanged();
    void scenesChanged();
    void recordWidthChanged();
    void recordHeightChanged();
    void recordFPSChanged();
    void recordScreenScaleChanged();
    void musicFileChanged();
    void recordOutputFileChanged();
    void isPlaylistChanged();

public Q_SLOTS:
    bool setSelected(bool selected);
    bool setScenesSelected(int scenesSelected);
    void setRecordWidth(int value);
    void setRecordHeight(int value);
    void setRecordFPS(int value);
    void setRecordScreenScale(float value);
    void setMusicFile(const QString &value);
    void setRecordOutputFile(const QString &value);

public:
    // Timeline editing (timeline code).
    Q_INVOKABLE void timelineInsertSceneAfter(int index, CSceneViewModel *scene);
    Q_INVOKABLE void timelineSetScene(int index, CSceneViewModel *scene);
    Q_INVOKABLE void timelineDeleteScene(int index);
    Q_INVOKABLE void timelinePlayScene(int index);
    Q_INVOKABLE void updateSceneStartTimes();
#else
    void setSelected(bool selected);
    void setScenesSelected(int scenesSelected);

Q_SIGNALS:
    void nameChanged();
    void selectedChanged();
    void scenesChanged();
    void readOnlyChanged();
    void scenesSelectedChanged();
#endif

private:
    void loadSelection(QObjectListModel *sceneList);
    bool syncSelection();
    bool writeFile();
    bool syncList(QList<CPlaylistEntry *> &list, int typeCode);

#ifdef VELMOR_STUDIO
    // Timeline code (CPlaylistViewModelTimeline.cpp).
    void createTimeline();                          // called by the loading constructor
    void clearTimeline();                           // empties the timeline list model
    void loadTimeline(QObjectListModel *sceneList); // fills the timeline from the standalone entries
    void saveTimeline();                            // writes the timeline into the standalone entries
#endif

#ifdef VELMOR_STUDIO
    bool m_selected = false;
    int m_scenesSelected = 0;
    bool m_readOnly = false;
    QString m_filepath;
    QQmlObjectListModel<CTimelineEntryViewModel> *m_timeline = nullptr; // child of this object
    QList<CSceneViewModel *> m_scenes;
    CPlaylist m_playlist;
    QString m_name;
    bool m_loaded = false;
#else
    QList<CSceneViewModel *> m_scenes;
    CPlaylist m_playlist;
    QString m_filepath;
    QString m_name;
    bool m_selected = false;
    bool m_loaded = false;
    bool m_readOnly = false;
    int m_scenesSelected = 0;
#endif
    bool m_fileDeleted = false;
};
