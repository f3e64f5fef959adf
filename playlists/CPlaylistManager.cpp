/*
 * Holds the playlists shown to the user and the one that is active, and keeps the catalogue's
 * scene selection and the active playlist in step. Switching playlists first stores the current
 * selection into the outgoing playlist and saves it, then loads the incoming playlist's scenes and
 * selects exactly those. Adding and deleting playlists update the list, the active playlist and,
 * in the Configuration program, the configuration's playlist to run. Viewing writes the active
 * selection and the settings to disk before starting the player as a separate program.
 */
#include "playlists/CPlaylistManager.h"

#include "catalogue/CSceneIndex.h"
#include "catalogue/CSceneViewModel.h"
#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "models/QObjectListModel.h"
#include "platform/Variant.h"
#include "playlists/CPlaylistViewModel.h"
#include "shell/CChildProgram.h"
#include "shell/CConfigurationFile.h"
#include "shell/CUserNotices.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// A name that fails isValidName is rejected before any path is built from it; otherwise the result
// is whether the playlist file exists on disk.
bool playlistFileExists(const QString &name)
{
    return CPlaylistViewModel::isValidName(name)
        && QFileInfo::exists(CPlaylistViewModel::playlistPath(name));
}

} // namespace

// configuration may be null. Each method that reads it checks first, and then does not track the
// playlist to run or save settings before starting the player.
CPlaylistManager::CPlaylistManager(CCfg *configuration, QObject *parent)
    : QObject(parent)
    , m_configuration(configuration)
{
}

QQmlListProperty<CPlaylistViewModel> CPlaylistManager::qmlPlaylists(QObject *owner)
{
    using Property = QQmlListProperty<CPlaylistViewModel>;
    // The manager travels in the property's data pointer; each callback reads m_playlists through
    // it.
    auto count = [](Property *p) -> int {
        return static_cast<CPlaylistManager *>(p->data)->m_playlists.size();
    };
    auto at = [](Property *p, int i) -> CPlaylistViewModel * {
        const auto &list = static_cast<CPlaylistManager *>(p->data)->m_playlists;
        return i >= 0 && i < list.size() ? list.at(i) : nullptr;
    };
    // Empties m_playlists directly; the append callback below ignores its argument, so QML cannot
    // add playlists.
    auto clear = [](Property *p) { static_cast<CPlaylistManager *>(p->data)->m_playlists.clear(); };
    auto append = [](Property *, CPlaylistViewModel *) {}; // playlists come from addPlaylist only
    return Property(owner, this, append, count, at, clear);
}

// After the list is set, each playlist whose file path equals the configuration's playlist to run
// is activated in turn, so with several matches the last one ends up active. With none, the active
// playlist stays as it was.
void CPlaylistManager::setPlaylists(const QList<CPlaylistViewModel *> &playlists)
{
    if (!m_playlists.isSharedWith(playlists))
        m_playlists = playlists;
    const QList<CPlaylistViewModel *> list = m_playlists; // activation may not change it, but be safe
    for (CPlaylistViewModel *playlist : list) {
        if (m_configuration && playlist->filepath() == m_configuration->playlistToRun)
            setActivePlaylist(playlist);
    }
}

int CPlaylistManager::selectedSceneCount() const
{
    const CSceneIndex *index = CSceneIndex::of(m_allScenes);
    return index ? index->selectedCount() : 0;
}

void CPlaylistManager::updateScenesSelected()
{
    // Without an active playlist or a scene list there is no count to push.
    if (!m_activePlaylist || !m_allScenes)
        return;
    m_activePlaylist->setScenesSelected(selectedSceneCount()); // signals only when the count changed
}

void CPlaylistManager::clearSelection()
{
    // Entries that are not CSceneViewModel are skipped; a null scene list leaves the loop at once.
    for (int i = 0; m_allScenes && i < m_allScenes->count(); ++i) {
        if (auto *scene = qobject_cast<CSceneViewModel *>(m_allScenes->at(i)))
            scene->setSelected(false);
    }
}

// Writes the ticked scenes, in catalogue order, into the active playlist and saves it. With no
// scene list the playlist is set to no scenes and still saved.
void CPlaylistManager::storeActivePlaylist()
{
    if (!m_activePlaylist)
        return;
    QList<CSceneViewModel *> selected;
    if (m_allScenes) {
        for (int i = 0; i < m_allScenes->count(); ++i) {
            auto *scene = qobject_cast<CSceneViewModel *>(m_allScenes->at(i));
            if (scene && scene->selected())
                selected.append(scene);
        }
    }
    m_activePlaylist->setScenes(selected);
    m_activePlaylist->save(false);
}

// The order matters: the outgoing playlist is stored while m_activePlaylist still points at it, so
// the selection being replaced goes into the playlist it came from. Passing null stores the
// current playlist, leaves none active and keeps the catalogue's selection untouched.
void CPlaylistManager::setActivePlaylist(CPlaylistViewModel *playlist)
{
    if (playlist == m_activePlaylist)
        return;
    storeActivePlaylist();
    m_activePlaylist = playlist;
    if (playlist) {
        playlist->loadScenes(m_allScenes);
        // The catalogue's selection shows exactly the playlist's scenes.
        const QSet<CSceneViewModel *> scenes(playlist->scenes().cbegin(), playlist->scenes().cend());
        for (int i = 0; m_allScenes && i < m_allScenes->count(); ++i) {
            auto *scene = qobject_cast<CSceneViewModel *>(m_allScenes->at(i));
            if (scene)
                scene->setSelected(scenes.contains(scene));
        }
    }
    updateScenesSelected();
    Q_EMIT activePlaylistChanged();
}

CPlaylistViewModel *CPlaylistManager::createPlaylist(const QString &path, const QString &name) const
{
#ifdef VELMOR_STUDIO
    // The two programs construct playlists differently, so this stays behind the preprocessor
    // rather than Variant.
    return new CPlaylistViewModel(path, name, true); // the Studio creates timeline playlists
#else
    return new CPlaylistViewModel(path, name);
#endif
}

// Returns the first problem found, or an empty string. The syntactic check comes first, then a
// case-insensitive clash of the trimmed name with any listed playlist other than renamed. Renaming
// "Mix" to "mix" therefore passes, while naming another playlist "mix" does not.
QString CPlaylistManager::nameProblem(const QString &name, const CPlaylistViewModel *renamed) const
{
    const QString problem = CPlaylistViewModel::nameProblem(name);
    if (!problem.isEmpty())
        return problem;
    const QString trimmed = name.trimmed();
    for (const CPlaylistViewModel *playlist : m_playlists) {
        if (playlist != renamed && playlist->name().compare(trimmed, Qt::CaseInsensitive) == 0)
            return tr("Another playlist is called “%1”.").arg(playlist->name());
    }
    return QString();
}

// A name with a problem adds nothing. Only existing files decide the suffix here; the
// duplicate-name check of nameProblem(name, renamed) is not applied.
void CPlaylistManager::addPlaylist(const QString &name)
{
    if (!CPlaylistViewModel::nameProblem(name).isEmpty())
        return;
    // The suffix always goes on the requested name: Mix, Mix 1, Mix 2, ...
    QString candidate = name;
    for (int counter = 1; QFileInfo::exists(CPlaylistViewModel::playlistPath(candidate)); ++counter)
        candidate = name + QLatin1Char(' ') + QString::number(counter);

    CPlaylistViewModel *playlist = createPlaylist(CPlaylistViewModel::playlistPath(candidate), candidate);
    // The new playlist is listed and announced before it is activated, so the activation stores
    // the previous playlist's selection and then selects the new playlist's scenes.
    playlist->save(true); // creates the file
    m_playlists.append(playlist);
    Q_EMIT playlistsChanged();
    if constexpr (Variant::kTracksPlaylistToRun)
        setPlaylistToRun(playlist->filepath());
    setActivePlaylist(playlist);
}

// Deletion removes the file first; only once that succeeds is the first listed playlist with this
// name taken out of the list.
void CPlaylistManager::deletePlaylist(const QString &name)
{
    if (!playlistFileExists(name))
        return;
    const QString path = CPlaylistViewModel::playlistPath(name);
    QFile file(path);
    if (!file.remove()) {
        // The playlist stays: it is still there, and still shown.
        CUserNotices::failure(tr("Could not delete %1: %2").arg(path, file.errorString()));
        return;
    }

    for (int i = 0; i < m_playlists.size(); ++i) {
        if (m_playlists.at(i)->name() == name) {
            if (m_playlists.at(i)->filepath() == path)
                m_playlists.at(i)->markFileDeleted(); // its file stays deleted
            m_playlists.removeAt(i); // not destroyed: QML may still hold it
            Q_EMIT playlistsChanged();
            break;
        }
    }

    // When the deleted playlist was not the active one, the active playlist and the catalogue's
    // selection stay as they are.
    if (!m_activePlaylist || m_activePlaylist->filepath() != path)
        return;
    // Leaving the deleted playlist stores the selection into it, but its file stays deleted.
    m_activePlaylist->markFileDeleted();
    // With no playlists left, the deleted playlist is stored and dropped as active by hand, and
    // the catalogue's selection is left as it was.
    if (m_playlists.isEmpty()) {
        if constexpr (Variant::kTracksPlaylistToRun)
            setPlaylistToRun(QString());
        storeActivePlaylist();
        m_activePlaylist = nullptr;
        updateScenesSelected();
        Q_EMIT activePlaylistChanged();
    } else {
        if constexpr (Variant::kTracksPlaylistToRun)
            setPlaylistToRun(m_playlists.first()->filepath());
        // Activation stores the selection into the deleted playlist, whose file stays deleted,
        // then selects the scenes of the first remaining playlist.
        setActivePlaylist(m_playlists.first());
    }
}

void CPlaylistManager::viewPlaylist(const QString &name, const QString &mode)
{
    // A name without a file on disk starts nothing.
    if (!playlistFileExists(name))
        return;
    // The player plays the file: what the window shows is written to it first.
    if (m_activePlaylist && m_activePlaylist->name() == name)
        storeActivePlaylist();
    // The player resolves the token path itself.
    startPlayer(CPlaylistViewModel::playlistTokenPath(name), mode);
}

void CPlaylistManager::startPlayer(const QString &playlistPath, const QString &mode)
{
    // The player reads the settings from the file, so they are written first.
    if (m_configuration)
        CConfigurationFile::save(m_configuration);
    // mode is passed without its dash: mode "s" gives the arguments "-s", "--scene" and the path.
    CChildProgram::startDetached(CChildProgram::PlayerName,
                                 {QLatin1Char('-') + mode, QStringLiteral("--scene"), playlistPath},
                                 gApp->GetAppPath());
}

// Matches on the full file path. Null when there is no configuration, the setting is empty or no
// listed playlist has that path.
CPlaylistViewModel *CPlaylistManager::listedPlaylistToRun() const
{
    if (!m_configuration || m_configuration->playlistToRun.isEmpty())
        return nullptr;
    for (CPlaylistViewModel *playlist : m_playlists) {
        if (playlist->filepath() == m_configuration->playlistToRun)
            return playlist;
    }
    return nullptr;
}

// Checked in this order: "none" for no setting, "user" when listed, "missing" when the path is not
// a file, "installed" when its folder is the program's own playlists folder, otherwise "other".
QString CPlaylistManager::playlistToRunOrigin() const
{
    if (!m_configuration || m_configuration->playlistToRun.isEmpty())
        return QStringLiteral("none");
    if (listedPlaylistToRun())
        return QStringLiteral("user");
    const QFileInfo file(m_configuration->playlistToRun);
    if (!file.isFile())
        return QStringLiteral("missing");
    const QFileInfo installed(gApp->ResolvePath(CPath(QStringLiteral("[apppath]playlists"))));
    return file.absolutePath() == installed.absoluteFilePath() ? QStringLiteral("installed") : QStringLiteral("other");
}

QString CPlaylistManager::playlistToRunName() const
{
    if (CPlaylistViewModel *listed = listedPlaylistToRun())
        return listed->name();
    if (!m_configuration)
        return QString();
    // The ".vxp" extension is stripped: "Demo.vxp" gives "Demo", since chopped(4) drops the last
    // four characters.
    const QString fileName = QFileInfo(m_configuration->playlistToRun).fileName();
    return fileName.endsWith(QLatin1String(".vxp")) ? fileName.chopped(4) : fileName;
}

void CPlaylistManager::viewPlaylistToRun(const QString &mode)
{
    // A listed playlist goes through viewPlaylist, so the window's selection is written to its
    // file first.
    if (CPlaylistViewModel *listed = listedPlaylistToRun()) {
        viewPlaylist(listed->name(), mode);
        return;
    }
    const QString origin = playlistToRunOrigin();
    // "none" and "missing" start nothing. Any other origin implies a configuration, so
    // m_configuration is not null here. An installed playlist is passed as a token path for the
    // player to resolve.
    if (origin == QLatin1String("installed"))
        startPlayer(QStringLiteral("[apppath]playlists/") + QFileInfo(m_configuration->playlistToRun).fileName(), mode);
    else if (origin == QLatin1String("other"))
        startPlayer(m_configuration->playlistToRun, mode);
}

void CPlaylistManager::setPlaylistToRun(const QString &path)
{
    // Without a configuration nothing is stored. An unchanged value emits no signal.
    if (!m_configuration || m_configuration->playlistToRun == path)
        return;
    m_configuration->playlistToRun = path;
    Q_EMIT playlistToRunChanged();
}
