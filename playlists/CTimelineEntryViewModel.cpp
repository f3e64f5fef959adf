#include "playlists/CTimelineEntryViewModel.h"

#include "catalogue/CSceneViewModel.h"
#include "engine/CPlaylist.h"

namespace {

// The scene-type indexes of CSceneViewModel::sceneTypeAsIndex.
enum SceneTypeIndex { Standalone = 0, Background = 1, Foreground = 2, Postprocessing = 3, Transition = 4 };

// The timeline's sceneFlags value of a transition entry.
constexpr int kTransitionFlags = 8;

QString pathOf(const CSceneViewModel *scene)
{
    return scene ? scene->filepath() : QString();
}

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
    if (m_foregroundScene == foregroundScene)
        return false;
    m_foregroundScene = foregroundScene;
    Q_EMIT foregroundSceneChanged(foregroundScene);
    return true;
}

bool CTimelineEntryViewModel::setBackgroundScene(CSceneViewModel *backgroundScene)
{
    if (m_backgroundScene == backgroundScene)
        return false;
    m_backgroundScene = backgroundScene;
    Q_EMIT backgroundSceneChanged(backgroundScene);
    return true;
}

bool CTimelineEntryViewModel::setPostprocessingScene(CSceneViewModel *postprocessingScene)
{
    if (m_postprocessingScene == postprocessingScene)
        return false;
    m_postprocessingScene = postprocessingScene;
    Q_EMIT postprocessingSceneChanged(postprocessingScene);
    return true;
}

bool CTimelineEntryViewModel::setTransitionScene(CSceneViewModel *transitionScene)
{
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

int CTimelineEntryViewModel::layerCount() const
{
    return (m_backgroundScene ? 1 : 0) + (m_foregroundScene ? 1 : 0) + (m_postprocessingScene ? 1 : 0);
}

QString CTimelineEntryViewModel::layeredText() const
{
    return pathOf(m_backgroundScene) + QLatin1Char(';') + pathOf(m_foregroundScene) + QLatin1Char(';')
        + pathOf(m_postprocessingScene);
}

QString CTimelineEntryViewModel::sceneArgument() const
{
    if (m_transitionScene)
        return m_transitionScene->filepath();
    if (layerCount() >= 2)
        return layeredText();
    for (const CSceneViewModel *layer : {m_backgroundScene, m_foregroundScene, m_postprocessingScene}) {
        if (layer)
            return layer->filepath();
    }
    return QString();
}

void CTimelineEntryViewModel::writeToEntry(CPlaylistEntry *entry) const
{
    entry->id.clear();
    entry->file.clear();
    entry->duration = m_duration;
    entry->sceneFlags = 0;
    // With one layer the entry is stored like a scene-selection entry: that scene's id
    // and path, so that the next load finds it by id.
    for (const CSceneViewModel *layer : {m_backgroundScene, m_foregroundScene, m_postprocessingScene}) {
        if (layer) {
            entry->id = layer->id();
            entry->file = layer->filepath();
        }
    }
    entry->layered = !m_transitionScene && layerCount() >= 2;
    if (entry->layered) {
        entry->id.clear();
        entry->file = layeredText();
    }
    if (m_transitionScene) {
        entry->id = m_transitionScene->id();
        entry->file = m_transitionScene->filepath();
        entry->sceneFlags = kTransitionFlags;
    }
}
