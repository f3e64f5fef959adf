/*
 * Exposes the engine configuration to QML as properties: fractions are shown as percentages,
 * stored values are shown as whole numbers where needed, and each setter emits its property's
 * signal only when a write changes what that property shows. It also forwards the playlist
 * manager's signals, holds the active scene and changes the selection of every scene the filter
 * shows. Resetting and fixing settings go through CSettingRules. The constructor connects every
 * setting's signal to the problems and render-target-fixed signals, so a change from any path
 * reaches them.
 */
#include "config/CConfigViewModel.h"

#include "config/CSettingRules.h"
#include "shell/CUserNotices.h"

#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "studio/CScenePreview.h"

#include <QMetaProperty>
#include <QtMath>

#include <climits>

CConfigViewModel *CConfigViewModel::instance = nullptr;

namespace {

// A percentage written within this distance of the one shown is taken as unchanged, so
// that a slider handing back the value it was given does not count as an edit.
constexpr float kPercentTolerance = 0.00001f;

// Computed in double, then narrowed: a stored 0.25 is shown as 25.0.
float asPercent(double fraction)
{
    return static_cast<float>(fraction * 100.0);
}

// The inverse in float arithmetic: 25 becomes 0.25.
float asFraction(float percent)
{
    return percent * 0.01f;
}

// Strictly greater: 50.000005 against a shown 50 counts as unchanged.
bool percentDiffers(float value, float shown)
{
    return qAbs(value - shown) > kPercentTolerance;
}

// Truncates toward zero. A value outside the range of int (a hand-edited configuration
// file, or a slider gone wild) saturates instead of being undefined; NaN becomes 0.
int truncateToInt(double value)
{
    // Checked first because every comparison with NaN is false, so NaN would otherwise reach the
    // cast below.
    if (qIsNaN(value))
        return 0;
    // INT_MAX is exact as a double, so any larger value, such as 3e9, is caught here.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// The four ways a setting is written. Each compares with what the property shows now and
// only on a difference writes the field and answers true; the caller then emits the
// property's own signal.

bool writeSwitch(CCfg *cfg, bool CCfg::*field, bool value)
{
    if (cfg->*field == value)
        return false;
    cfg->*field = value;
    return true;
}

bool writePlainNumber(CCfg *cfg, float CCfg::*field, float value)
{
    // Exact comparison: a value that differs only in its last bit is still written.
    if (cfg->*field == value)
        return false;
    cfg->*field = value;
    return true;
}

// Compares before truncating: 12.5 over a stored 12 stores 12 again and still counts as a change.
bool writeWholeNumber(CCfg *cfg, int CCfg::*field, float value)
{
    if (value == static_cast<float>(cfg->*field))
        return false;
    cfg->*field = truncateToInt(value);
    return true;
}

bool writePercent(CCfg *cfg, float CCfg::*field, float value)
{
    // Compared in percent against the stored fraction as shown, then stored as a fraction: writing
    // 40 over a stored 0.4 changes nothing.
    if (!percentDiffers(value, asPercent(cfg->*field)))
        return false;
    cfg->*field = asFraction(value);
    return true;
}

} // namespace

// The catalogue gets a function that returns m_tags when called, so it sees the list setTags
// stores later rather than the one held at construction.
CConfigViewModel::CConfigViewModel()
    : m_configuration(gApp->m_cfg)
    , m_catalogue([this] { return m_tags; })
    , m_playlistManager(m_configuration)
{
    // Forwarded so that QML sees the playlist manager's signals on this object.
    connect(&m_playlistManager, &CPlaylistManager::activePlaylistChanged, this, &CConfigViewModel::activePlaylistChanged);
    connect(&m_playlistManager, &CPlaylistManager::playlistsChanged, this, &CConfigViewModel::playlistsChanged);
    connect(&m_playlistManager, &CPlaylistManager::playlistToRunChanged, this, &CConfigViewModel::playlistToRunChanged);
    connect(&CUserNotices::instance(), &CUserNotices::posted, this, &CConfigViewModel::notice);
    followSettingChanges();
    // The shown playlist to run follows a new path here and a rename through followPlaylistNames.
    connect(this, &CConfigViewModel::playlistToRunChanged, this, &CConfigViewModel::playlistToRunShownChanged);
    // Each new playlist list gets its name signals connected.
    connect(this, &CConfigViewModel::playlistsChanged, this, &CConfigViewModel::followPlaylistNames);
}

// A rename moves the playlist to run along without playlistToRunChanged.
void CConfigViewModel::followPlaylistNames()
{
    // Qt::UniqueConnection keeps repeated calls from connecting a playlist twice, so one rename
    // emits one signal.
    for (CPlaylistViewModel *playlist : playlists())
        connect(playlist, &CPlaylistViewModel::nameChanged, this, &CConfigViewModel::playlistToRunShownChanged,
                Qt::UniqueConnection);
    // Emitted on every call, whether or not any playlist changed.
    Q_EMIT playlistToRunShownChanged();
}

// The problems and the render size's view follow every setting, whoever changed it.
void CConfigViewModel::followSettingChanges()
{
    const QMetaObject *meta = metaObject();
    // The signal is looked up by its normalized signature. Each rule key is taken as the name of
    // one of this object's properties, and that property's notify signal is chained to
    // settingProblemsChanged.
    const QMetaMethod problems = meta->method(meta->indexOfSignal("settingProblemsChanged()"));
    for (const QString &key : CSettingRules::keys()) {
        const QMetaProperty property = meta->property(meta->indexOfProperty(key.toLatin1().constData()));
        connect(this, property.notifySignal(), this, problems);
    }
    // Any of the three size signals re-emits renderTargetFixedChanged.
    for (auto renderSignal : {&CConfigViewModel::renderTargetSizeChanged, &CConfigViewModel::renderTargetWidthChanged,
                              &CConfigViewModel::renderTargetHeightChanged})
        connect(this, renderSignal, this, &CConfigViewModel::renderTargetFixedChanged);
}

CConfigViewModel::~CConfigViewModel()
{
    // Cleared only when the static pointer still names this object.
    if (instance == this)
        instance = nullptr;
}

void CConfigViewModel::setAllScenes(QObjectListModel *scenes)
{
    // The catalogue and the playlist manager get the same scene list.
    m_catalogue.setAllScenes(scenes);
    m_playlistManager.setAllScenes(scenes);
}

void CConfigViewModel::setPlaylists(const QList<CPlaylistViewModel *> &playlists)
{
    m_playlistManager.setPlaylists(playlists);
    // Connects the name signals of the new playlists and emits once.
    followPlaylistNames();
}

void CConfigViewModel::setTags(const QList<CTagViewModel *> &tags)
{
    // When the stored list already shares its data with the given one, the assignment is skipped.
    // Nothing is emitted in either case.
    if (!m_tags.isSharedWith(tags))
        m_tags = tags;
}

QQmlListProperty<CPlaylistViewModel> CConfigViewModel::qmlPlaylists()
{
    return m_playlistManager.qmlPlaylists(this);
}

// The tag list is fixed at start-up: QML can read and clear it, appending does nothing.
QQmlListProperty<CTagViewModel> CConfigViewModel::qmlTags()
{
    using Property = QQmlListProperty<CTagViewModel>;
    // Both count and at reach this object's m_tags through p->data; at answers null for an index
    // out of range.
    auto count = [](Property *p) -> int { return static_cast<CConfigViewModel *>(p->data)->m_tags.size(); };
    auto at = [](Property *p, int i) -> CTagViewModel * {
        const QList<CTagViewModel *> &tags = static_cast<CConfigViewModel *>(p->data)->m_tags;
        return i >= 0 && i < tags.size() ? tags.at(i) : nullptr;
    };
    // Empties only this object's list; the tag objects are not deleted here.
    auto clear = [](Property *p) { static_cast<CConfigViewModel *>(p->data)->m_tags.clear(); };
    auto append = [](Property *, CTagViewModel *) {};
    return Property(this, this, append, count, at, clear);
}

int CConfigViewModel::scenesSelected() const
{
    return m_playlistManager.selectedSceneCount();
}

void CConfigViewModel::setActiveScene(CSceneViewModel *activeScene)
{
    if (m_activeScene == activeScene)
        return;
    m_activeScene = activeScene;
    Q_EMIT activeSceneChanged();
}

void CConfigViewModel::previewSelectedScene()
{
    // Passes the active scene as held, which is null until setActiveScene has been given one.
    CScenePreview::showOnScreen(m_activeScene);
}

void CConfigViewModel::previewSelectedSceneVR()
{
    CScenePreview::showInVr(m_activeScene);
}

void CConfigViewModel::selectAllScenes()
{
    changeShownSelection(Selection::Select);
}

void CConfigViewModel::deselectAllScenes()
{
    changeShownSelection(Selection::Deselect);
}

void CConfigViewModel::toggleAllScenes()
{
    changeShownSelection(Selection::Toggle);
}

// The selection flags mean membership in the active playlist, so without one there is
// nothing to change. The row count is read afresh on every step: a selection change may
// make the view drop rows when the filter runs again.
void CConfigViewModel::changeShownSelection(Selection change)
{
    if (!activePlaylist() || !allScenes())
        return;
    CScenesFilterViewModel *view = filteredScenes();
    for (int row = 0; row < view->rowCount(QModelIndex()); ++row) {
        // A filtered row that maps to no source row is skipped.
        const QModelIndex source = view->mapToSource(view->index(row, 0));
        if (!source.isValid())
            continue;
        // The row of the source index is looked up in the full scene list; objects that are not
        // scenes are skipped.
        auto *scene = qobject_cast<CSceneViewModel *>(allScenes()->at(source.row()));
        if (!scene)
            continue;
        switch (change) {
        case Selection::Select: scene->setSelected(true); break;
        case Selection::Deselect: scene->setSelected(false); break;
        case Selection::Toggle: scene->setSelected(!scene->selected()); break;
        }
    }
    // The selected count is recomputed once after the loop, not once per scene.
    m_playlistManager.updateScenesSelected();
}

bool CConfigViewModel::fixSetting(const QString &key, const QString &fixId)
{
    return CSettingRules::fix(this, *m_configuration, key, fixId);
}

void CConfigViewModel::resetSettings(const QString &page)
{
    // Values are read before the reset, because afterwards there is nothing left to compare
    // against.
    const QStringList keys = CSettingRules::keys(page);
    QVariantList before;
    for (const QString &key : keys)
        before << property(key.toLatin1().constData());
    CSettingRules::resetToDefaults(m_configuration, page);
    const QMetaObject *meta = metaObject();
    for (int i = 0; i < keys.size(); ++i) {
        const QMetaProperty property = meta->property(meta->indexOfProperty(keys.at(i).toLatin1().constData()));
        // Only properties whose value differs from before the reset get their notify signal. On a
        // page of two keys where one already held its default, one signal is emitted.
        if (property.read(this) != before.at(i))
            property.notifySignal().invoke(this);
    }
}

QString CConfigViewModel::ffmpegPath() const { return m_configuration->ffmpegPath; }
bool CConfigViewModel::renderTargetFixed() const { return CSettingRules::renderTargetFixed(*m_configuration); }
QVariantMap CConfigViewModel::settingRanges() const { return CSettingRules::ranges(); }
QVariantMap CConfigViewModel::settingProblems() const { return CSettingRules::problems(this, *m_configuration); }

bool CConfigViewModel::randNextScene() const { return m_configuration->randNextScene; }
float CConfigViewModel::transitionTime() const { return m_configuration->transitionTime; }
// Stored fractions are shown as percentages: 0.5 is shown as 50.
float CConfigViewModel::transitionFromScale() const { return asPercent(m_configuration->transitionFromScale); }
float CConfigViewModel::transitionToScale() const { return asPercent(m_configuration->transitionToScale); }
float CConfigViewModel::renderTargetSize() const { return asPercent(m_configuration->renderTargetSizeX); }
float CConfigViewModel::renderTargetSizeVR() const { return asPercent(m_configuration->renderTargetSizeVR); }
// The stored values are truncated for display: 1920.7 is shown as 1920.
int CConfigViewModel::renderTargetWidth() const { return truncateToInt(m_configuration->renderTargetSizeX); }
int CConfigViewModel::renderTargetHeight() const { return truncateToInt(m_configuration->renderTargetSizeY); }
// minSceneTime is stored as an int and shown as a float.
float CConfigViewModel::minSceneTime() const { return static_cast<float>(m_configuration->minSceneTime); }
float CConfigViewModel::maxSceneTime() const { return static_cast<float>(m_configuration->maxSceneTime); }
float CConfigViewModel::sceneChangeSilenceTime() const { return m_configuration->sceneChangeSilenceTime; }
float CConfigViewModel::sceneChangeSilenceCooldownTime() const { return m_configuration->sceneChangeSilenceCooldownTime; }
float CConfigViewModel::postProcessingProbability() const { return asPercent(m_configuration->postProcessingProbability); }
float CConfigViewModel::maxSoundCaptureSilence() const { return static_cast<float>(m_configuration->maxSoundCaptureSilence); }
bool CConfigViewModel::layerScenesInVR() const { return m_configuration->layerScenesInVR; }
bool CConfigViewModel::captureSound() const { return m_configuration->captureSound; }
bool CConfigViewModel::enablePreloader() const { return m_configuration->enablePreloader; }
bool CConfigViewModel::captureRecordingDevice() const { return m_configuration->captureRecordingDevice; }
bool CConfigViewModel::checkForNewVersion() const { return m_configuration->checkForNewVersion; }
bool CConfigViewModel::sendUsageStats() const { return m_configuration->sendUsageStats; }
bool CConfigViewModel::preferOpenVR() const { return m_configuration->preferOpenVR; }
QString CConfigViewModel::playlistToRun() const { return m_configuration->playlistToRun; }

void CConfigViewModel::setRandNextScene(bool value)
{
    if (writeSwitch(m_configuration, &CCfg::randNextScene, value))
        Q_EMIT randNextSceneChanged();
}

void CConfigViewModel::setTransitionTime(float value)
{
    if (writePlainNumber(m_configuration, &CCfg::transitionTime, value))
        Q_EMIT transitionTimeChanged();
}

void CConfigViewModel::setMinSceneTime(float value)
{
    if (writeWholeNumber(m_configuration, &CCfg::minSceneTime, value))
        Q_EMIT minSceneTimeChanged();
}

void CConfigViewModel::setMaxSceneTime(float value)
{
    if (writeWholeNumber(m_configuration, &CCfg::maxSceneTime, value))
        Q_EMIT maxSceneTimeChanged();
}

void CConfigViewModel::setPostProcessingProbability(float value)
{
    if (writePercent(m_configuration, &CCfg::postProcessingProbability, value))
        Q_EMIT postProcessingProbabilityChanged();
}

void CConfigViewModel::setTransitionFromScale(float value)
{
    if (writePercent(m_configuration, &CCfg::transitionFromScale, value))
        Q_EMIT transitionFromScaleChanged();
}

void CConfigViewModel::setTransitionToScale(float value)
{
    if (writePercent(m_configuration, &CCfg::transitionToScale, value))
        Q_EMIT transitionToScaleChanged();
}

// One fraction for both components; the width and height views change with it but
// keep silent.
void CConfigViewModel::setRenderTargetSize(float value)
{
    // Compared only with the percentage of the horizontal component.
    if (!percentDiffers(value, renderTargetSize()))
        return;
    // The float fraction is widened to double, and both components get the same value: 75 becomes
    // 0.75 for each.
    const double fraction = asFraction(value);
    m_configuration->renderTargetSizeX = fraction;
    m_configuration->renderTargetSizeY = fraction;
    Q_EMIT renderTargetSizeChanged();
}

void CConfigViewModel::setRenderTargetSizeVR(float value)
{
    if (writePercent(m_configuration, &CCfg::renderTargetSizeVR, value))
        Q_EMIT renderTargetSizeVRChanged();
}

void CConfigViewModel::setRenderTargetWidth(int value)
{
    // Compared with the truncated view: writing 1920 over a stored 1920.4 counts as unchanged and
    // keeps the .4.
    if (value == renderTargetWidth())
        return;
    // The whole number is stored as given; only the width signal is emitted, which
    // followSettingChanges chains to renderTargetFixedChanged.
    m_configuration->renderTargetSizeX = value;
    Q_EMIT renderTargetWidthChanged();
}

void CConfigViewModel::setRenderTargetHeight(int value)
{
    if (value == renderTargetHeight())
        return;
    m_configuration->renderTargetSizeY = value;
    Q_EMIT renderTargetHeightChanged();
}

// Any path is accepted: it need not name a listed playlist or an existing file.
void CConfigViewModel::setPlaylistToRun(QString playlist)
{
    // An exact string comparison decides whether anything changed.
    if (m_configuration->playlistToRun == playlist)
        return;
    m_configuration->playlistToRun = playlist;
    Q_EMIT playlistToRunChanged();
}

void CConfigViewModel::setMaxSoundCaptureSilence(float value)
{
    // Stored as an int; the compare-then-truncate rule of writeWholeNumber applies.
    if (writeWholeNumber(m_configuration, &CCfg::maxSoundCaptureSilence, value))
        Q_EMIT maxSoundCaptureSilenceChanged();
}

void CConfigViewModel::setSceneChangeSilenceTime(float value)
{
    if (writePlainNumber(m_configuration, &CCfg::sceneChangeSilenceTime, value))
        Q_EMIT sceneChangeSilenceTimeChanged();
}

void CConfigViewModel::setSceneChangeSilenceCooldownTime(float value)
{
    if (writePlainNumber(m_configuration, &CCfg::sceneChangeSilenceCooldownTime, value))
        Q_EMIT sceneChangeSilenceCooldownTimeChanged();
}

void CConfigViewModel::setCaptureSound(bool value)
{
    if (writeSwitch(m_configuration, &CCfg::captureSound, value))
        Q_EMIT captureSoundChanged();
}

void CConfigViewModel::setEnablePreloader(bool value)
{
    if (writeSwitch(m_configuration, &CCfg::enablePreloader, value))
        Q_EMIT enablePreloaderChanged();
}

void CConfigViewModel::setCaptureRecordingDevice(bool value)
{
    if (writeSwitch(m_configuration, &CCfg::captureRecordingDevice, value))
        Q_EMIT captureRecordingDeviceChanged();
}

void CConfigViewModel::setCheckForNewVersion(bool value)
{
    if (writeSwitch(m_configuration, &CCfg::checkForNewVersion, value))
        Q_EMIT checkForNewVersionChanged();
}

void CConfigViewModel::setSendUsageStats(bool value)
{
    if (writeSwitch(m_configuration, &CCfg::sendUsageStats, value))
        Q_EMIT sendUsageStatsChanged();
}

void CConfigViewModel::setLayerScenesInVR(bool value)
{
    if (writeSwitch(m_configuration, &CCfg::layerScenesInVR, value))
        Q_EMIT layerScenesInVRChanged();
}

void CConfigViewModel::setPreferOpenVR(bool value)
{
    if (writeSwitch(m_configuration, &CCfg::preferOpenVR, value))
        Q_EMIT preferOpenVRChanged();
}

// The same configuration value the Studio's recording uses.
void CConfigViewModel::setFFmpegPath(const QString &value)
{
    // An exact string comparison decides whether anything changed.
    if (m_configuration->ffmpegPath == value)
        return;
    m_configuration->ffmpegPath = value;
    Q_EMIT ffmpegPathChanged();
}
