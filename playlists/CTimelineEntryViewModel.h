#pragma once

#include "catalogue/CSceneViewModel.h"

#include <QObject>
#include <QString>

struct CPlaylistEntry;

// One entry of a Studio timeline playlist: a time slot that shows either one
// transition scene or up to three scenes layered on top of each other (background,
// foreground, post-processing).
//
// The scene pointers point into the catalogue and are never owned. The properties are
// declared in this order on purpose: the timeline list model turns them into roles by
// their index, and QML binds to those roles.
//
// A layered entry names its scenes in one text, the layered scene text
// "background path;foreground path;post-processing path" (empty fields for empty
// layers), both in the playlist file and as the player's scene argument.
//
// Viewing a playlist never changes what it stores. An entry built from the file keeps
// what it was loaded with: a scene it names that the catalogue lacks (a folder that
// moved, a scene removed) stays in the entry as missing, shown by missingScenes and
// written back as it was; an entry the user did not change is written back exactly as
// it was read (token paths, letter case and all). Putting a scene into a slot, or
// clearing it, drops the missing scene of that slot: the user replaced it.
class CTimelineEntryViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int startTime READ startTime WRITE setStartTime NOTIFY startTimeChanged)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(CSceneViewModel *foregroundScene READ foregroundScene WRITE setForegroundScene NOTIFY foregroundSceneChanged)
    Q_PROPERTY(CSceneViewModel *backgroundScene READ backgroundScene WRITE setBackgroundScene NOTIFY backgroundSceneChanged)
    Q_PROPERTY(CSceneViewModel *postprocessingScene READ postprocessingScene WRITE setPostprocessingScene NOTIFY postprocessingSceneChanged)
    Q_PROPERTY(CSceneViewModel *transitionScene READ transitionScene WRITE setTransitionScene NOTIFY transitionSceneChanged)
    // The path texts of the scenes this entry names but the catalogue lacks, one per slot
    // in the order background, foreground, post-processing, transition ("" for none).
    Q_PROPERTY(QStringList missingScenes READ missingScenes NOTIFY missingScenesChanged)

public:
    explicit CTimelineEntryViewModel(QObject *parent = nullptr);

    int startTime() const { return m_startTime; }
    int duration() const { return m_duration; }
    CSceneViewModel *foregroundScene() const { return m_foregroundScene; }
    CSceneViewModel *backgroundScene() const { return m_backgroundScene; }
    CSceneViewModel *postprocessingScene() const { return m_postprocessingScene; }
    CSceneViewModel *transitionScene() const { return m_transitionScene; }
    QStringList missingScenes() const { return m_missing; }

    // The slots, in the order of missingScenes.
    enum Slot { BackgroundSlot, ForegroundSlot, PostprocessingSlot, TransitionSlot, SlotCount };
    // Marks the scene named text as missing from slot (loading only).
    void setMissingScene(Slot slot, const QString &text);
    // Remembers the stored entry this one was just built from, so that an unchanged entry
    // is written back as it was.
    void rememberLoaded(const CPlaylistEntry &stored);

    // Puts scene into the slot of its own type and keeps the entry either a transition
    // alone or a set of layers: a transition clears the layers, a layer clears the
    // transition, a standalone scene stands alone in the background slot. Null: nothing.
    void setSceneByType(CSceneViewModel *scene);

    // What the player is told to play: the transition's path, the layered scene text for
    // two or three layers, the one layer's path, or an empty text for an empty entry.
    QString sceneArgument() const;

    // Stores this entry into a playlist entry (every field but matched is overwritten). An
    // entry unchanged since it was loaded stores what was loaded; missing scenes stand in
    // for the scenes of their empty slots.
    void writeToEntry(CPlaylistEntry *entry) const;

Q_SIGNALS:
    void startTimeChanged(int startTime);
    void durationChanged(int duration);
    void foregroundSceneChanged(CSceneViewModel *foregroundScene);
    void backgroundSceneChanged(CSceneViewModel *backgroundScene);
    void postprocessingSceneChanged(CSceneViewModel *postprocessingScene);
    void transitionSceneChanged(CSceneViewModel *transitionScene);
    void missingScenesChanged();

public Q_SLOTS:
    // Each returns true when the value changed (and then emits its signal).
    bool setStartTime(int startTime);
    bool setDuration(int duration);
    bool setForegroundScene(CSceneViewModel *foregroundScene);
    bool setBackgroundScene(CSceneViewModel *backgroundScene);
    bool setPostprocessingScene(CSceneViewModel *postprocessingScene);
    bool setTransitionScene(CSceneViewModel *transitionScene);

private:
    // With missing, a missing scene's text stands in for the scene of its empty slot.
    QString layeredText(bool missing) const;
    int layerCount(bool missing) const;
    QString slotText(Slot slot, bool missing) const;
    void clearMissing(Slot slot);
    QList<CSceneViewModel *> slotScenes() const;
    bool unchangedSinceLoad() const;

    struct Loaded
    {
        bool valid = false;
        QString id;
        QString file;
        int sceneFlags = 0;
        bool layered = false;
        QList<CSceneViewModel *> scenes;
        QStringList missing;
    };

    int m_startTime = 0;
    int m_duration = 0;
    CSceneViewModel *m_foregroundScene = nullptr;
    CSceneViewModel *m_backgroundScene = nullptr;
    CSceneViewModel *m_postprocessingScene = nullptr;
    CSceneViewModel *m_transitionScene = nullptr;
    QStringList m_missing = QStringList{QString(), QString(), QString(), QString()};
    Loaded m_loaded;
};
