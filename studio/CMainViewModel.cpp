/*
 * Backs the Studio's QML root object: it forwards the playlist manager's signals, relays posted
 * user notices, hands the scene list to both the catalogue and the playlist manager, and runs
 * recordings through CVideoRecording, keeping each result for QML. canRecord stays current because
 * the view model subscribes again to whichever playlist becomes active. ffmpegPath lives in the
 * engine configuration, so without gApp it reads as empty and cannot be set.
 */
#include "studio/CMainViewModel.h"

#include "shell/CUserNotices.h"

#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"

// Null until start-up assigns it.
CMainViewModel *CMainViewModel::instance = nullptr;

// Members initialise in declaration order, so m_configuration is set before m_playlistManager
// receives it; the catalogue's lambda reads m_tags only when called, so tags given later through
// setTags are seen.
CMainViewModel::CMainViewModel()
    : m_configuration(gApp ? gApp->m_cfg : nullptr)
    , m_catalogue([this] { return CCatalogueOperations::tagsOf(m_tags); })
    , m_playlistManager(m_configuration)
{
    connect(&m_playlistManager, &CPlaylistManager::activePlaylistChanged,
            this, &CMainViewModel::activePlaylistChanged);
    // Slots run in connection order: QML hears activePlaylistChanged first, then
    // followActivePlaylist subscribes again and emits canRecordChanged.
    connect(&m_playlistManager, &CPlaylistManager::activePlaylistChanged,
            this, &CMainViewModel::followActivePlaylist);
    connect(&m_playlistManager, &CPlaylistManager::playlistsChanged,
            this, &CMainViewModel::playlistsChanged);
    connect(&CUserNotices::instance(), &CUserNotices::posted, this, &CMainViewModel::notice);
}

CMainViewModel::~CMainViewModel()
{
    // A second instance being destroyed leaves the live one's pointer in place.
    if (instance == this)
        instance = nullptr;
}

void CMainViewModel::setAllScenes(QObjectListModel *scenes)
{
    // The same model goes to both, so filtering and selection counting work on one list of scenes.
    m_catalogue.setAllScenes(scenes);
    m_playlistManager.setAllScenes(scenes);
}

void CMainViewModel::setPlaylists(const QList<CPlaylistViewModel *> &playlists)
{
    m_playlistManager.setPlaylists(playlists);
}

void CMainViewModel::setTags(QQmlObjectListModelBase *model)
{
    m_tags = model;
}

QQmlListProperty<CPlaylistViewModel> CMainViewModel::qmlPlaylists()
{
    return m_playlistManager.qmlPlaylists(this);
}

QString CMainViewModel::ffmpegPath() const
{
    return m_configuration ? m_configuration->ffmpegPath : QString();
}

bool CMainViewModel::setRandomizeScenes(bool randomizeScenes)
{
    // An unchanged value returns false and emits nothing.
    if (randomizeScenes == m_randomizeScenes)
        return false;
    m_randomizeScenes = randomizeScenes;
    Q_EMIT randomizeScenesChanged(randomizeScenes);
    return true;
}

void CMainViewModel::setFFmpegPath(const QString &value)
{
    // Without a configuration the new path is dropped and no signal goes out.
    if (!m_configuration || value == m_configuration->ffmpegPath)
        return;
    m_configuration->ffmpegPath = value; // saved by the quit and deactivation hooks
    Q_EMIT ffmpegPathChanged();
}

void CMainViewModel::setActiveScene(CSceneViewModel *activeScene)
{
    if (activeScene == m_activeScene)
        return;
    m_activeScene = activeScene;
    Q_EMIT activeSceneChanged();
}

bool CMainViewModel::canRecord() const
{
    const CPlaylistViewModel *playlist = activePlaylist();
    // A timeline playlist with no rows cannot record, and neither can a playlist whose isPlaylist
    // is false.
    return playlist && playlist->isPlaylist() && playlist->timelineModel() && playlist->timelineModel()->count() > 0;
}

// canRecord follows the active playlist's mode and its row count.
void CMainViewModel::followActivePlaylist()
{
    // Dropping the old connections stops a previously active playlist from still driving
    // canRecordChanged.
    for (const QMetaObject::Connection &connection : qAsConst(m_activePlaylistWatch))
        disconnect(connection);
    m_activePlaylistWatch.clear();
    if (CPlaylistViewModel *playlist = activePlaylist()) {
        m_activePlaylistWatch << connect(playlist, &CPlaylistViewModel::isPlaylistChanged,
                                         this, &CMainViewModel::canRecordChanged);
        if (playlist->timelineModel())
            m_activePlaylistWatch << connect(playlist->timelineModel(), &QQmlObjectListModelBase::countChanged,
                                             this, &CMainViewModel::canRecordChanged);
    }
    // Emitted even without a new active playlist, because the old one no longer counts.
    Q_EMIT canRecordChanged();
}

void CMainViewModel::recordVideo(bool final)
{
    if (!activePlaylist())
        return;
    // record blocks until both passes end, so the result is stored before this returns.
    finishRecording(CVideoRecording::record(activePlaylist(), final, m_randomizeScenes, ffmpegPath()));
}

void CMainViewModel::finishRecording(const CVideoRecording::Result &result)
{
    m_recordingOk = result.ok;
    m_recordingMessage = result.message;
    // On success the message stays as record worded it; on failure it becomes a full sentence,
    // with the kept render's path when there is one.
    if (!result.ok) {
        m_recordingMessage = QStringLiteral("Recording failed: %1.").arg(result.message);
        if (!result.keptFile.isEmpty())
            m_recordingMessage += QStringLiteral(" The render is kept in %1").arg(result.keptFile);
        CUserNotices::failure(m_recordingMessage);
    }
    // Both signals follow the stored state, so handlers read the new recordingOk and
    // recordingMessage.
    Q_EMIT recordingResultChanged();
    Q_EMIT recordingFinished(m_recordingOk, m_recordingMessage);
}
