// The timeline half of the Studio's CPlaylistViewModel: building the timeline from the
// engine playlist's standalone entries, writing it back, the timeline invokables and
// totalDuration.
#include "playlists/CPlaylistViewModel.h"

#ifdef VELMOR_STUDIO

#include "catalogue/CSceneIndex.h"
#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "models/QObjectListModel.h"
#include "models/QQmlObjectListModel.h"
#include "playlists/CTimelineEntryViewModel.h"
#include "shell/CChildProgram.h"
#include "shell/CLog.h"

#include <algorithm>

namespace {

// The length of an entry the user inserts.
constexpr int kNewEntryDuration = 2;

CTimelineEntryViewModel *entryAt(QQmlObjectListModel<CTimelineEntryViewModel> *timeline, int row)
{
    return timeline ? qobject_cast<CTimelineEntryViewModel *>(timeline->get(row)) : nullptr;
}

// Puts every catalogue scene whose path matches one of the first three fields of a
// layered scene text (ignoring case) into its slot, in catalogue order.
void fillLayers(CTimelineEntryViewModel *entry, const QStringList &fields, QObjectListModel *sceneList)
{
    const CSceneIndex *index = CSceneIndex::of(sceneList);
    if (!index)
        return;
    QVector<int> rows;
    for (int field = 0; field < 3; ++field) {
        if (!fields.at(field).isEmpty())
            rows += index->rowsWithPath(fields.at(field));
    }
    std::sort(rows.begin(), rows.end());
    for (int row : qAsConst(rows))
        entry->setSceneByType(index->sceneAt(row));
}

} // namespace

void CPlaylistViewModel::createTimeline()
{
    m_timeline = new QQmlObjectListModel<CTimelineEntryViewModel>(this, QByteArray(), QByteArray());
}

void CPlaylistViewModel::clearTimeline()
{
    if (m_timeline)
        m_timeline->clear();
}

QQmlObjectListModelBase *CPlaylistViewModel::timelineModel() const
{
    return m_timeline;
}

void CPlaylistViewModel::loadTimeline(QObjectListModel *sceneList)
{
    if (!m_timeline)
        return;
    clearTimeline();
    for (CPlaylistEntry *stored : qAsConst(m_playlist.m_standalone)) {
        if (!stored)
            continue;
        auto *entry = new CTimelineEntryViewModel(m_timeline);
        if (stored->duration != 0)
            entry->setDuration(stored->duration);
        if (stored->layered) {
            const QStringList fields = stored->file.split(QLatin1Char(';'));
            if (fields.size() < 3) {
                LogError(QStringLiteral("Invalid layered scene file '%1'").arg(stored->file));
                delete entry; // left out of the timeline; the next save drops it from the file
                continue;
            }
            fillLayers(entry, fields, sceneList);
        } else {
            entry->setSceneByType(findScene(sceneList, stored));
        }
        m_timeline->append(entry);
    }
}

void CPlaylistViewModel::saveTimeline()
{
    // A timeline that was never built from the file is not the playlist's content:
    // writing it would empty the file's timeline. The entries stay as loaded.
    if (!m_timeline || !m_loaded)
        return;
    QList<CPlaylistEntry *> &entries = m_playlist.m_standalone;
    while (entries.size() > m_timeline->count())
        delete entries.takeLast();
    for (int row = 0; row < m_timeline->count(); ++row) {
        if (row == entries.size())
            entries.append(new CPlaylistEntry);
        if (!entries.at(row))
            entries[row] = new CPlaylistEntry;
        entryAt(m_timeline, row)->writeToEntry(entries.at(row));
    }
}

int CPlaylistViewModel::totalDuration() const
{
    // Added up in single precision, like the start times, and truncated at the end.
    float total = 0;
    for (int row = 0; m_timeline && row < m_timeline->count(); ++row)
        total += float(entryAt(m_timeline, row)->duration());
    return int(total);
}

void CPlaylistViewModel::timelineInsertSceneAfter(int index, CSceneViewModel *scene)
{
    // QML passes the row the new entry is to take, 0 to the row count; another row
    // would give an entry that no row shows.
    if (!m_timeline || index < 0 || index > m_timeline->count())
        return;
    auto *entry = new CTimelineEntryViewModel(m_timeline);
    entry->setDuration(kNewEntryDuration);
    entry->setSceneByType(scene);
    m_timeline->insert(index, entry);
    updateSceneStartTimes();
}

void CPlaylistViewModel::timelineSetScene(int index, CSceneViewModel *scene)
{
    if (CTimelineEntryViewModel *entry = entryAt(m_timeline, index))
        entry->setSceneByType(scene);
}

void CPlaylistViewModel::timelineDeleteScene(int index)
{
    CTimelineEntryViewModel *entry = entryAt(m_timeline, index);
    if (m_timeline)
        m_timeline->remove(index);
    delete entry; // at once; the list model's deferred deletion lapses with it
    updateSceneStartTimes();
}

void CPlaylistViewModel::timelinePlayScene(int index)
{
    const CTimelineEntryViewModel *entry = entryAt(m_timeline, index);
    if (!entry)
        return;
    // The player reads the configuration file: make it hold the current settings.
    gApp->m_cfg->Save(gApp->m_cfgFilePath);
    CChildProgram::startDetached(CChildProgram::PlayerName,
                                 {QStringLiteral("-w"), QStringLiteral("--scene"), entry->sceneArgument()},
                                 gApp->GetAppPath());
}

void CPlaylistViewModel::updateSceneStartTimes()
{
    // Single precision on purpose: start times must agree with totalDuration().
    float time = 0;
    for (int row = 0; m_timeline && row < m_timeline->count(); ++row) {
        CTimelineEntryViewModel *entry = entryAt(m_timeline, row);
        entry->setStartTime(int(time));
        time += float(entry->duration());
    }
}

#endif
