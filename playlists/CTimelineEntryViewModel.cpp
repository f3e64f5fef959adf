/*
 * Implements one timeline entry. The slot setters first drop the slot's missing-scene text and
 * then set the scene. setSceneByType routes a scene through those setters so that an entry holds
 * either a lone transition or layers. rememberLoaded snapshots the stored entry together with the
 * slot scenes and missing texts. writeToEntry compares the current state with that snapshot: it
 * either writes the snapshot back unchanged or rebuilds id, file, sceneFlags and layered from the
 * slots. sceneArgument looks only at scenes that are present, while writeToEntry also counts
 * missing texts.
 */
#include "playlists/CTimelineEntryViewModel.h"

#include "catalogue/CSceneViewModel.h"
#include "engine/CPlaylist.h"

namespace {

// The scene-type indexes of CSceneViewModel::sceneTypeAsIndex.
enum SceneTypeIndex { Standalone = 0, Background = 1, Foreground = 2, Postprocessing = 3, Transition = 4 };

// The timeline's sceneFlags value of a transition entry.
constexpr int kTransitionFlags = 8;

} // namespace

CTimelineEntryViewModel::CTimelineEntryViewModel(QObject *parent)
    : QObject(parent)
{
}

bool CTimelineEntryViewModel::setStartTime(int startTime)
{
    if (m_startTime == startTime)
        return false;
    m_startTime = startTime;
    Q_EMIT startTimeChanged(startTime);
    return true;
}

bool CTimelineEntryViewModel::setDuration(int duration)
{
    if (m_duration == duration)
        return false;
    m_duration = duration;
    Q_EMIT durationChanged(duration);
    return true;
}

bool CTimelineEntryViewModel::setForegroundScene(CSceneViewModel *foregroundScene)
{
    // The missing text is dropped before the equality check, so setting a slot to the scene it
    // already holds, or to null, still clears what was missing there.
    clearMissing(ForegroundSlot);
    if (m_foregroundScene == foregroundScene)
        return false;
    m_foregroundScene = foregroundScene;
    Q_EMIT foregroundSceneChanged(foregroundScene);
    return true;
}

bool CTimelineEntryViewModel::setBackgroundScene(CSceneViewModel *backgroundScene)
{
    clearMissing(BackgroundSlot);
    if (m_backgroundScene == backgroundScene)
        return false;
    m_backgroundScene = backgroundScene;
    Q_EMIT backgroundSceneChanged(backgroundScene);
    return true;
}

bool CTimelineEntryViewModel::setPostprocessingScene(CSceneViewModel *postprocessingScene)
{
    clearMissing(PostprocessingSlot);
    if (m_postprocessingScene == postprocessingScene)
        return false;
    m_postprocessingScene = postprocessingScene;
    Q_EMIT postprocessingSceneChanged(postprocessingScene);
    return true;
}

bool CTimelineEntryViewModel::setTransitionScene(CSceneViewModel *transitionScene)
{
    clearMissing(TransitionSlot);
    if (m_transitionScene == transitionScene)
        return false;
    m_transitionScene = transitionScene;
    Q_EMIT transitionSceneChanged(transitionScene);
    return true;
}

void CTimelineEntryViewModel::setSceneByType(CSceneViewModel *scene)
{
    if (!scene)
        return;
    // Every assignment goes through the writer, so each real change is signalled.
    switch (scene->sceneTypeAsIndex()) {
    case Background:
        setTransitionScene(nullptr);
        setBackgroundScene(scene);
        break;
    case Foreground:
        setTransitionScene(nullptr);
        setForegroundScene(scene);
        break;
    case Postprocessing:
        setTransitionScene(nullptr);
        setPostprocessingScene(scene);
        break;
    // Each layer is cleared through its setter, which also drops that layer's missing text, so a
    // transition replaces missing layers as well.
    case Transition:
        setTransitionScene(scene);
        setBackgroundScene(nullptr);
        setForegroundScene(nullptr);
        setPostprocessingScene(nullptr);
        break;
    default: // Standalone: shown alone, in the background slot
        setBackgroundScene(scene);
        setForegroundScene(nullptr);
        setPostprocessingScene(nullptr);
        setTransitionScene(nullptr);
        break;
    }
}

// slot must be one of the four real slots: m_missing always holds exactly four texts, so SlotCount
// is out of range.
void CTimelineEntryViewModel::setMissingScene(Slot slot, const QString &text)
{
    if (m_missing.at(slot) == text)
        return;
    m_missing[slot] = text;
    Q_EMIT missingScenesChanged();
}

void CTimelineEntryViewModel::clearMissing(Slot slot)
{
    setMissingScene(slot, QString());
}

// Call this only after the slots and missing texts are filled: the snapshot taken here is what
// unchangedSinceLoad compares against.
void CTimelineEntryViewModel::rememberLoaded(const CPlaylistEntry &stored)
{
    m_loaded.valid = true;
    m_loaded.id = stored.id;
    m_loaded.file = stored.file;
    m_loaded.sceneFlags = stored.sceneFlags;
    m_loaded.layered = stored.layered;
    m_loaded.scenes = slotScenes();
    m_loaded.missing = m_missing;
}

QList<CSceneViewModel *> CTimelineEntryViewModel::slotScenes() const
{
    return {m_backgroundScene, m_foregroundScene, m_postprocessingScene, m_transitionScene};
}

// Duration and start time are not compared; writeToEntry stores the duration separately, so a
// retimed entry still writes back its loaded id and file.
bool CTimelineEntryViewModel::unchangedSinceLoad() const
{
    return m_loaded.valid && m_loaded.scenes == slotScenes() && m_loaded.missing == m_missing;
}

// A present scene wins over a missing text; with missing false, a slot without a scene gives an
// empty string.
QString CTimelineEntryViewModel::slotText(Slot slot, bool missing) const
{
    const CSceneViewModel *scene = slotScenes().at(slot);
    return scene ? scene->filepath() : (missing ? m_missing.at(slot) : QString());
}

// Only the three layer slots count. With a background scene present and a foreground scene
// missing, layerCount(true) is 2 and layerCount(false) is 1.
int CTimelineEntryViewModel::layerCount(bool missing) const
{
    int count = 0;
    for (Slot slot : {BackgroundSlot, ForegroundSlot, PostprocessingSlot})
        count += slotText(slot, missing).isEmpty() ? 0 : 1;
    return count;
}

// Empty slots give empty fields. For a background "a" and post-processing "c" with no foreground,
// the result is "a;;c".
QString CTimelineEntryViewModel::layeredText(bool missing) const
{
    return slotText(BackgroundSlot, missing) + QLatin1Char(';') + slotText(ForegroundSlot, missing)
        + QLatin1Char(';') + slotText(PostprocessingSlot, missing);
}

QString CTimelineEntryViewModel::sceneArgument() const
{
    if (m_transitionScene)
        return m_transitionScene->filepath();
    // The player is given the scenes that are there.
    if (layerCount(false) >= 2)
        return layeredText(false);
    // Reached with at most one layer present, so the first non-null layer is the only one.
    for (const CSceneViewModel *layer : {m_backgroundScene, m_foregroundScene, m_postprocessingScene}) {
        if (layer)
            return layer->filepath();
    }
    return QString();
}

void CTimelineEntryViewModel::writeToEntry(CPlaylistEntry *entry) const
{
    entry->duration = m_duration;
    // A missing or never-filled snapshot fails this test, so entries not built from the file are
    // always rebuilt below.
    if (unchangedSinceLoad()) {
        entry->id = m_loaded.id;
        entry->file = m_loaded.file;
        entry->sceneFlags = m_loaded.sceneFlags;
        entry->layered = m_loaded.layered;
        return;
    }
    // Reset first, so an entry left with nothing stores an empty id and file and flags 0.
    entry->id.clear();
    entry->file.clear();
    entry->sceneFlags = 0;
    // With one layer the entry is stored like a scene-selection entry: that scene's id
    // and path, so that the next load finds it by id. A missing scene keeps the id it was
    // loaded with.
    const QList<CSceneViewModel *> scenes = slotScenes();
    // With several layers the last one wins here, but the layered branch below replaces id and
    // file, so these values only survive for a single layer.
    for (Slot slot : {BackgroundSlot, ForegroundSlot, PostprocessingSlot}) {
        if (!slotText(slot, true).isEmpty()) {
            // A missing scene has no catalogue object; it reuses the loaded id, which is empty for
            // an entry never loaded.
            entry->id = scenes.at(slot) ? scenes.at(slot)->id() : m_loaded.id;
            entry->file = slotText(slot, true);
        }
    }
    entry->layered = !m_transitionScene && layerCount(true) >= 2;
    if (entry->layered) {
        entry->id.clear();
        entry->file = layeredText(true);
    }
    // A transition overrides everything set above.
    if (m_transitionScene) {
        entry->id = m_transitionScene->id();
        entry->file = m_transitionScene->filepath();
        entry->sceneFlags = kTransitionFlags;
    } else if (layerCount(true) == 0 && !m_missing.at(TransitionSlot).isEmpty()) {
        entry->id = m_loaded.id;
        entry->file = m_missing.at(TransitionSlot);
        entry->sceneFlags = kTransitionFlags;
    }
}
