#include "playlists/CPlaylistViewModel.h"

#include "catalogue/CSceneViewModel.h"
#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "engine/CPath.h"
#include "engine/CScene.h"
#include "models/QObjectListModel.h"
#include "platform/Variant.h"
#include "shell/CUserNotices.h"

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

CSceneViewModel *CPlaylistViewModel::findScene(QObjectListModel *sceneList, CPlaylistEntry *entry)
{
    if (!sceneList || !entry)
        return nullptr;
    for (int i = 0; i < sceneList->count(); ++i) {
        auto *scene = qobject_cast<CSceneViewModel *>(sceneList->at(i));
        if (!scene)
            continue;
        const QString id = scene->id();
        if (!entry->id.isEmpty() && !id.isEmpty()) {
            if (entry->id == id)
                return scene;
            continue; // a different id never matches, whatever the path says
        }
        if (entry->file.compare(scene->filepath(), Qt::CaseInsensitive) == 0) {
            if (entry->id.isEmpty())
                entry->id = id; // written by the next save
            return scene;
        }
    }
    return nullptr;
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
    // A playlist whose file was never written (its folder refused it) just takes the name.
    QFile file(oldPath);
    if (file.exists() && !file.rename(newPath)) {
        CUserNotices::failure(tr("Could not rename %1 to %2: %3").arg(oldPath, newPath, file.errorString()));
        Q_EMIT nameChanged(); // the views show the old name again
        return;
    }
    m_name = name;
    m_filepath = newPath;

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
    if (m_playlist.Save(m_filepath))
        return true;
    CUserNotices::writeFailed(m_filepath, m_playlist.GetSaveError());
    return false;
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
// and keep their place; new scenes go to the end.
bool CPlaylistViewModel::syncList(QList<CPlaylistEntry *> &list, int code)
{
    bool changed = false;
    for (CPlaylistEntry *entry : list) {
        if (entry)
            entry->matched = false;
    }
    for (CSceneViewModel *scene : qAsConst(m_scenes)) {
        const CScene &engine = scene->scene();
        if (typeCode(engine.m_flags) != code)
            continue;
        const QString file = engine.GetFile();
        auto found = std::find_if(list.begin(), list.end(), [&](CPlaylistEntry *entry) {
            return entry && entry->file.compare(file, Qt::CaseInsensitive) == 0;
        });
        if (found != list.end()) {
            (*found)->matched = true;
            continue;
        }
        auto *entry = new CPlaylistEntry;
        entry->id = engine.GetId();
        entry->file = file;
        entry->sceneFlags = engine.m_flags;
        entry->matched = true;
        list.append(entry);
        changed = true;
    }
    for (int i = 0; i < list.size();) {
        CPlaylistEntry *entry = list.at(i);
        if (entry && entry->matched) {
            ++i;
            continue;
        }
        delete list.takeAt(i);
        changed = true;
    }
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
