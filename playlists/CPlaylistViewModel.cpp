#include "playlists/CPlaylistViewModel.h"

#include "catalogue/CCaseInsensitiveIndex.h"
#include "catalogue/CSceneIndex.h"
#include "catalogue/CSceneViewModel.h"
#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "engine/CPath.h"
#include "engine/CScene.h"
#include "models/QObjectListModel.h"
#include "platform/Variant.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Playlists file scenes by these codes; Standalone is 256, not 0.
enum TypeCode {
    CodeBackground = 1,
    CodeForeground = 2,
    CodePostprocessing = 4,
    CodeTransition = 8,
    CodeStandalone = 256,
};

// The first set type bit decides (background, foreground, post-processing, transition).
int typeCode(int flags)
{
    for (int bit : {CodeBackground, CodeForeground, CodePostprocessing, CodeTransition}) {
        if (flags & bit)
            return bit;
    }
    return CodeStandalone;
}

} // namespace

CPlaylistViewModel::CPlaylistViewModel() = default;

#ifdef VELMOR_STUDIO
CPlaylistViewModel::CPlaylistViewModel(const QString &filepath, const QString &name, bool isPlaylist)
    : m_filepath(filepath)
    , m_name(name)
{
    m_playlist.m_timeline = isPlaylist;
    if (!filepath.isEmpty())
        m_playlist.Load(filepath);
    m_scenesSelected = m_playlist.totalScenes();
    createTimeline();
}
#else
CPlaylistViewModel::CPlaylistViewModel(const QString &filepath, const QString &name)
    : m_filepath(filepath)
    , m_name(name)
{
    if (!filepath.isEmpty())
        m_playlist.Load(filepath);
    m_scenesSelected = m_playlist.totalScenes();
}
#endif

CPlaylistViewModel::~CPlaylistViewModel() = default;

QString CPlaylistViewModel::playlistTokenPath(const QString &name)
{
    return QStringLiteral("[userpath]playlists/") + name + QStringLiteral(".vxp");
}

QString CPlaylistViewModel::playlistPath(const QString &name)
{
    return gApp->ResolvePath(CPath(playlistTokenPath(name)));
}

bool CPlaylistViewModel::isValidName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString CPlaylistViewModel::nameProblem(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return tr("The name is empty.");
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    const bool hasReserved = std::any_of(trimmed.begin(), trimmed.end(),
                                         [](QChar c) { return reserved.contains(c); });
    if (hasReserved || !isValidName(trimmed))
        return tr("A name cannot contain / \\ : * ? \" < > |.");
    return QString();
}

// The first matching scene in catalogue order, found through the catalogue's index rather
// than by walking the catalogue: an entry with an id matches a scene with the same id or,
// by path, a scene without one; an entry without an id matches by path alone.
CSceneViewModel *CPlaylistViewModel::findScene(QObjectListModel *sceneList, CPlaylistEntry *entry)
{
    if (!sceneList || !entry)
        return nullptr;
    const CSceneIndex *index = CSceneIndex::of(sceneList);
    int row = -1;
    if (!entry->id.isEmpty()) {
        const int byId = index->firstWithId(entry->id);
        const int byPath = index->firstWithPath(entry->file, true);
        row = byId < 0 ? byPath : byPath < 0 ? byId : std::min(byId, byPath);
    } else {
        row = index->firstWithPath(entry->file);
    }
    CSceneViewModel *scene = index->sceneAt(row);
    if (scene && entry->id.isEmpty())
        entry->id = scene->id(); // written by the next save
    return scene;
}

QQmlListProperty<CSceneViewModel> CPlaylistViewModel::qmlScenes()
{
    auto count = [](QQmlListProperty<CSceneViewModel> *p) -> int {
        return static_cast<CPlaylistViewModel *>(p->object)->m_scenes.size();
    };
    auto at = [](QQmlListProperty<CSceneViewModel> *p, int i) -> CSceneViewModel * {
        const auto &scenes = static_cast<CPlaylistViewModel *>(p->object)->m_scenes;
        return i >= 0 && i < scenes.size() ? scenes.at(i) : nullptr;
    };
    auto clear = [](QQmlListProperty<CSceneViewModel> *p) {
        static_cast<CPlaylistViewModel *>(p->object)->m_scenes.clear();
    };
    // Appending from QML is accepted and ignored: the catalogue selection decides the scenes.
    auto append = [](QQmlListProperty<CSceneViewModel> *, CSceneViewModel *) {};
    return QQmlListProperty<CSceneViewModel>(this, nullptr, append, count, at, clear);
}

void CPlaylistViewModel::setName(const QString &name)
{
    if (name == m_name || !nameProblem(name).isEmpty())
        return;
    const QString newPath = playlistPath(name);
    // Another playlist's file is never taken over: the next save would overwrite it.
    if (QFileInfo::exists(newPath))
        return;

    const QString oldPath = m_filepath;
    m_name = name;
    m_filepath = newPath;
    QFile::rename(oldPath, newPath);

    CCfg *cfg = gApp->m_cfg;
    if (cfg && cfg->playlistToRun == oldPath)
        cfg->playlistToRun = newPath; // saved with the configuration, not here
    Q_EMIT nameChanged();
}

void CPlaylistViewModel::loadScenes(QObjectListModel *sceneList)
{
    if (m_loaded)
        return;
#ifdef VELMOR_STUDIO
    clearTimeline();
    if (m_playlist.m_timeline)
        loadTimeline(sceneList);
    else
        loadSelection(sceneList);
    m_loaded = true;
    updateSceneStartTimes();
#else
    // This program has no timeline: a timeline playlist shows its single-scene entries.
    loadSelection(sceneList);
    m_loaded = true;
#endif
}

void CPlaylistViewModel::loadSelection(QObjectListModel *sceneList)
{
    for (const QList<CPlaylistEntry *> *list :
         {&m_playlist.m_standalone, &m_playlist.m_background, &m_playlist.m_foreground,
          &m_playlist.m_postprocessing, &m_playlist.m_transition}) {
        for (CPlaylistEntry *entry : *list) {
            if (!entry)
                continue;
            if (CSceneViewModel *scene = findScene(sceneList, entry))
                m_scenes.append(scene);
        }
    }
}

bool CPlaylistViewModel::save(bool force)
{
#ifdef VELMOR_STUDIO
    if (m_playlist.m_timeline) {
        saveTimeline(); // a timeline is written on every save
        return writeFile();
    }
#endif
    const bool changed = syncSelection();
    if (!changed && !force)
        return false;
    if (!Variant::kEditsTimelines && m_playlist.m_timeline)
        return false; // a timeline this program cannot edit is never rewritten
    return writeFile();
}

bool CPlaylistViewModel::writeFile()
{
    if (m_fileDeleted)
        return false;
    return m_playlist.Save(m_filepath);
}

bool CPlaylistViewModel::syncSelection()
{
    bool changed = false;
    changed |= syncList(m_playlist.m_standalone, CodeStandalone);
    changed |= syncList(m_playlist.m_background, CodeBackground);
    changed |= syncList(m_playlist.m_foreground, CodeForeground);
    changed |= syncList(m_playlist.m_postprocessing, CodePostprocessing);
    changed |= syncList(m_playlist.m_transition, CodeTransition);
    return changed;
}

// Makes list hold exactly the scenes of one type. Entries are recognised by their file alone
// (ignoring case) and keep their place; new scenes go to the end. The entries are filed by
// file once, so a large playlist is synchronised in time proportional to its size.
bool CPlaylistViewModel::syncList(QList<CPlaylistEntry *> &list, int code)
{
    bool changed = false;
    CCaseInsensitiveIndex byFile;
    byFile.reserve(list.size());
    for (int i = 0; i < list.size(); ++i) {
        if (CPlaylistEntry *entry = list.at(i)) {
            entry->matched = false;
            byFile.insert(entry->file, i);
        }
    }
    const auto fileAt = [&list](int i) { return list.at(i)->file; };
    const auto any = [](int) { return true; };
    for (CSceneViewModel *scene : qAsConst(m_scenes)) {
        const CScene &engine = scene->scene();
        if (typeCode(engine.m_flags) != code)
            continue;
        const QString file = engine.GetFile();
        const int found = byFile.first(file, fileAt, any);
        if (found >= 0) {
            list.at(found)->matched = true;
            continue;
        }
        auto *entry = new CPlaylistEntry;
        entry->id = engine.GetId();
        entry->file = file;
        entry->sceneFlags = engine.m_flags;
        entry->matched = true;
        byFile.insert(file, list.size());
        list.append(entry);
        changed = true;
    }
    // Unmatched entries go in one pass: taking them out one by one would move the rest
    // of the list each time.
    QList<CPlaylistEntry *> kept;
    kept.reserve(list.size());
    for (CPlaylistEntry *entry : qAsConst(list)) {
        if (entry && entry->matched) {
            kept.append(entry);
            continue;
        }
        delete entry;
        changed = true;
    }
    list.swap(kept);
    return changed;
}

#ifdef VELMOR_STUDIO
bool CPlaylistViewModel::setSelected(bool selected)
{
    if (selected == m_selected)
        return false;
    m_selected = selected;
    Q_EMIT selectedChanged(selected);
    return true;
}

bool CPlaylistViewModel::setScenesSelected(int scenesSelected)
{
    if (scenesSelected == m_scenesSelected)
        return false;
    m_scenesSelected = scenesSelected;
    Q_EMIT scenesSelectedChanged(scenesSelected);
    return true;
}

void CPlaylistViewModel::setRecordWidth(int value)
{
    if (value == m_playlist.m_recordWidth)
        return;
    m_playlist.m_recordWidth = value;
    Q_EMIT recordWidthChanged();
}

void CPlaylistViewModel::setRecordHeight(int value)
{
    if (value == m_playlist.m_recordHeight)
        return;
    m_playlist.m_recordHeight = value;
    Q_EMIT recordHeightChanged();
}

void CPlaylistViewModel::setRecordFPS(int value)
{
    if (value == m_playlist.m_recordFPS)
        return;
    m_playlist.m_recordFPS = value;
    Q_EMIT recordFPSChanged();
}

void CPlaylistViewModel::setRecordScreenScale(float value)
{
    if (value == m_playlist.m_recordScreenScale) // exact on purpose
        return;
    m_playlist.m_recordScreenScale = value;
    Q_EMIT recordScreenScaleChanged();
}

void CPlaylistViewModel::setMusicFile(const QString &value)
{
    if (value == m_playlist.m_musicFile)
        return;
    m_playlist.m_musicFile = value;
    Q_EMIT musicFileChanged();
}

void CPlaylistViewModel::setRecordOutputFile(const QString &value)
{
    if (value == m_playlist.m_recordOutputFile)
        return;
    m_playlist.m_recordOutputFile = value;
    Q_EMIT recordOutputFileChanged();
}
#else
void CPlaylistViewModel::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    Q_EMIT selectedChanged();
}

void CPlaylistViewModel::setScenesSelected(int scenesSelected)
{
    if (scenesSelected == m_scenesSelected)
        return;
    m_scenesSelected = scenesSelected;
    Q_EMIT scenesSelectedChanged();
}
#endif
