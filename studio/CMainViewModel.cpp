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
    connect(&m_playlistManager, &CPlaylistManager::playlistsChanged,
            this, &CMainViewModel::playlistsChanged);
    connect(&CUserNotices::instance(), &CUserNotices::posted, this, &CMainViewModel::notice);
}

CMainViewModel::~CMainViewModel()
{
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
