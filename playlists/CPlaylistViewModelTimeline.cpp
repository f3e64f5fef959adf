// The timeline half of the Studio's CPlaylistViewModel: building the timeline from the
// standalone entries, writing it back, the timeline invokables and totalDuration.
//
// Until the timeline entry view model exists, a Studio playlist has no timeline list model
// and these hooks leave the engine's standalone entries exactly as they were loaded, so a
// timeline playlist is saved unchanged.
#include "playlists/CPlaylistViewModel.h"

#ifdef VELMOR_STUDIO

void CPlaylistViewModel::createTimeline() {}

void CPlaylistViewModel::clearTimeline() {}

void CPlaylistViewModel::loadTimeline(QObjectListModel *) {}

void CPlaylistViewModel::saveTimeline() {}

QQmlObjectListModelBase *CPlaylistViewModel::timelineModel() const { return nullptr; }

int CPlaylistViewModel::totalDuration() const { return 0; }

void CPlaylistViewModel::timelineInsertSceneAfter(int, CSceneViewModel *) {}

void CPlaylistViewModel::timelineSetScene(int, CSceneViewModel *) {}

void CPlaylistViewModel::timelineDeleteScene(int) {}

void CPlaylistViewModel::timelinePlayScene(int) {}

void CPlaylistViewModel::updateSceneStartTimes() {}

#endif
