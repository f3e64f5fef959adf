#include "studio/CMainViewModel.h"

#include "shell/CUserNotices.h"

#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"

CMainViewModel *CMainViewModel::instance = nullptr;

CMainViewModel::CMainViewModel()
    : m_configuration(gApp ? gApp->m_cfg : nullptr)
    , m_catalogue([this] { return CCatalogueOperations::tagsOf(m_tags); })
    , m_playlistManager(m_configuration)
{
    connect(&m_playlistManager, &CPlaylistManager::activePlaylistChanged,
            this, &CMainViewModel::activePlaylistChanged);
    connect(&m_playlistManager, &CPlaylistManager::activePlaylistChanged,
            this, &CMainViewModel::followActivePlaylist);
    connect(&m_playlistManager, &CPlaylistManager::playlistsChanged,
            this, &CMainViewModel::playlistsChanged);
    connect(&CUserNotices::instance(), &CUserNotices::posted, this, &CMainViewModel::notice);
    connect(&m_recordingJob, &CVideoRecordingJob::passChanged, this, &CMainViewModel::recordingChanged);
    connect(&m_recordingJob, &CVideoRecordingJob::passChanged, this, &CMainViewModel::canRecordChanged);
    connect(&m_recordingJob, &CVideoRecordingJob::passChanged, this, &CMainViewModel::activePlaylistLockedChanged);
    connect(&m_recordingJob, &CVideoRecordingJob::progressChanged, this, &CMainViewModel::recordingProgressChanged);
    connect(&m_recordingJob, &CVideoRecordingJob::finished, this, &CMainViewModel::finishRecording);
}

CMainViewModel::~CMainViewModel()
{
    // The program ends: a running recording is cancelled and its partial files go.
    m_recordingJob.disconnect(this);
    m_recordingJob.cancel();
    if (instance == this)
        instance = nullptr;
}

void CMainViewModel::setAllScenes(QObjectListModel *scenes)
{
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
    if (randomizeScenes == m_randomizeScenes)
        return false;
    m_randomizeScenes = randomizeScenes;
    Q_EMIT randomizeScenesChanged(randomizeScenes);
    return true;
}

void CMainViewModel::setFFmpegPath(const QString &value)
{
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

// No recording runs, and an active timeline playlist with at least one row.
bool CMainViewModel::canRecord() const
{
    const CPlaylistViewModel *playlist = activePlaylist();
    return !recording() && playlist && playlist->isPlaylist() && playlist->timelineModel() && playlist->timelineModel()->count() > 0;
}

QString CMainViewModel::videoFile() const
{
    return activePlaylist() ? CVideoRecording::outputFile(activePlaylist()) : QString();
}

// canRecord follows the active playlist's mode and its row count, videoFile its name
// (a rename moves the file), output file and format.
void CMainViewModel::followActivePlaylist()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_activePlaylistWatch))
        disconnect(connection);
    m_activePlaylistWatch.clear();
    if (CPlaylistViewModel *playlist = activePlaylist()) {
        m_activePlaylistWatch << connect(playlist, &CPlaylistViewModel::isPlaylistChanged,
                                         this, &CMainViewModel::canRecordChanged);
        for (auto changed : {&CPlaylistViewModel::nameChanged, &CPlaylistViewModel::recordOutputFileChanged,
                             &CPlaylistViewModel::recordFormatChanged})
            m_activePlaylistWatch << connect(playlist, changed, this, &CMainViewModel::videoFileChanged);
        if (playlist->timelineModel())
            m_activePlaylistWatch << connect(playlist->timelineModel(), &QQmlObjectListModelBase::countChanged,
                                             this, &CMainViewModel::canRecordChanged);
    }
    Q_EMIT canRecordChanged();
    Q_EMIT videoFileChanged();
    Q_EMIT activePlaylistLockedChanged();
}

void CMainViewModel::recordVideo(bool final)
{
    if (activePlaylist() && m_recordingJob.start(activePlaylist(), final, m_randomizeScenes, ffmpegPath()))
        m_recordingJob.waitForFinished();
}

void CMainViewModel::startRecording(bool final)
{
    if (activePlaylist())
        m_recordingJob.start(activePlaylist(), final, m_randomizeScenes, ffmpegPath());
}

QString CMainViewModel::recordingPass() const
{
    switch (m_recordingJob.pass()) {
    case CVideoRecordingJob::Pass::Rendering:
        return QStringLiteral("rendering");
    case CVideoRecordingJob::Pass::Combining:
        return QStringLiteral("combining");
    case CVideoRecordingJob::Pass::Encoding:
        return QStringLiteral("encoding");
    case CVideoRecordingJob::Pass::None:
        break;
    }
    return QString();
}

int CMainViewModel::recordingRemaining() const
{
    const qint64 remaining = m_recordingJob.remainingMs();
    return remaining < 0 ? -1 : int((remaining + 999) / 1000);
}

// Both ways of recording end here, whether the job ran to its end, failed or was cancelled.
void CMainViewModel::finishRecording()
{
    const CVideoRecording::Result &result = m_recordingJob.result();
    m_recordingOk = result.ok;
    m_recordingCancelled = result.cancelled;
    m_recordingMessage = result.message;
    if (result.cancelled) {
        m_recordingMessage = QStringLiteral("Recording cancelled.");
    } else if (!result.ok) {
        m_recordingMessage = QStringLiteral("Recording failed: %1.").arg(result.message);
        if (!result.keptFile.isEmpty())
            m_recordingMessage += QStringLiteral(" The render is kept in %1").arg(result.keptFile);
        CUserNotices::failure(m_recordingMessage);
    }
    Q_EMIT recordingResultChanged();
    Q_EMIT recordingFinished(m_recordingOk, m_recordingMessage);
}
