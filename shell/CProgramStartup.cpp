#include "shell/CProgramStartup.h"

#include "engine/CAppTypeQt.h"
#include "engine/CAtomicFile.h"
#include "engine/CCfg.h"
#include "engine/CFileNameCodec.h"
#include "engine/CPath.h"
#include "shell/CConfigWatcher.h"
#include "shell/CLog.h"
#include "shell/CMessageBox.h"
#include "shell/QtQuick2ApplicationViewer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QResource>

CProgramStartup *CProgramStartup::s_current = nullptr;

CProgramStartup::CProgramStartup(const Literals &literals)
    : m_literals(literals)
{
    s_current = this;
}

CProgramStartup::~CProgramStartup()
{
    if (s_current == this)
        s_current = nullptr;
}

CProgramStartup *CProgramStartup::current()
{
    return s_current;
}

QObject *CProgramStartup::mainViewModel() const
{
    return m_mainViewModel.data();
}

int CProgramStartup::run(int &argc, char **argv)
{
    m_startTime = QDateTime::currentDateTime();
    CAppTypeQt::InstallCrashreporter();
    new CLog; // becomes gLog
    const int result = runInner(argc, argv);
    if (gLog) {
        delete gLog; // writes every queued line first
        gLog = nullptr;
    }
    CAppTypeQt::UninstallCrashreporter();
    return result;
}

int CProgramStartup::runInner(int &argc, char **argv)
{
    CFileNameCodec::install(); // before the command line's file names are decoded
    registerBundle();
    QGuiApplication application(argc, argv);

    int early = processCommandLine(application);
    if (early != Continue) {
        releaseProgramObjects();
        return early;
    }
    connectHooks(&application);

    gApp = new CAppTypeQt(gLog, m_literals.logFile);
    if (gLog && gLog->Worker())
        gLog->SetFlushEveryLine();
    Log(m_literals.banner);
    removeInterruptedSaves();

    early = beforeConfigCheck();
    if (early != Continue) {
        releaseProgramObjects();
        return early;
    }
    gApp->m_appKind = m_literals.appKind;
    if (!gApp->Init()) {
        CMessageBox::information(QStringLiteral("Failed to init config"), QStringLiteral("Failed to init config"));
        releaseProgramObjects();
        return 0;
    }
    fillDefaultPlaylistToRun();

    chooseSceneGraphBackend();
    registerQmlTypes();
    adoptMainViewModel(createMainViewModel());
    loadCatalogue();

    int result = 0;
    {
        // Another program saving the same configuration is followed while this one runs.
        CConfigWatcher configWatcher(gApp->m_cfg, gApp->m_cfgFilePath, mainViewModel());
        QtQuick2ApplicationViewer viewer;
        viewer.loadMainFile(QStringLiteral("qrc:/qml/Main.qml"));
        if (viewer.window())
            viewer.window()->showMaximized();
        result = application.exec();
    } // window, then QML engine (and with it the main view model)
    releaseProgramObjects();
    return result;
}

// The working folder's bundle wins, so that a bundle under development can be tried
// with the installed program. Without one there, the bundle installed beside the
// program is used, so that a launcher or menu entry starts it from any folder.
void CProgramStartup::registerBundle() const
{
    for (const QString &folder : {QDir::currentPath(), CAppTypeQt::ExecutableFolder()}) {
        const QString bundle = QDir(folder).filePath(m_literals.bundleFile);
        if (QFileInfo(bundle).isFile() && QResource::registerResource(bundle))
            return;
    }
}

void CProgramStartup::chooseSceneGraphBackend() const
{
    // Without a display (tests, screenshots) there is no OpenGL context to render into;
    // Qt Quick's software renderer draws the same window. QT_QUICK_BACKEND still wins.
    const QString platform = QGuiApplication::platformName();
    const bool noDisplay = platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
    if (noDisplay && !qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
}

void CProgramStartup::fillDefaultPlaylistToRun() const
{
    CCfg *cfg = gApp->m_cfg;
    if (cfg && cfg->playlistToRun.isEmpty())
        cfg->playlistToRun = gApp->ResolvePath(CPath(QStringLiteral("[apppath]playlists/Default.vxp")));
}

// Every folder a program saves into, with the files it saves there. Only temporaries
// older than this run are removed: a save that the other program (or a second copy of
// this one) is making right now keeps its file.
void CProgramStartup::removeInterruptedSaves() const
{
    struct Folder
    {
        const char *path;
        QStringList targets;
        bool recursive;
    };
    const Folder folders[] = {
        {"[userpath]", {QStringLiteral("config.json")}, false},
        {"[userpath]playlists", {QStringLiteral("*.vxp")}, false},
        {"[userpath]scenes", {QStringLiteral("*.vxc")}, true},
        {"[apppath]scenes", {QStringLiteral("*.vxc")}, true}, // tags of installed scenes, where writable
    };
    for (const Folder &folder : folders) {
        const QString path = gApp->ResolvePath(CPath(folder.path));
        // A folder this user cannot write holds no save of theirs: not worth a walk.
        if (!QFileInfo(path).isWritable())
            continue;
        for (const QString &removed : CAtomicFile::RemoveStaleTemporaries(path, folder.targets, folder.recursive, m_startTime))
            Log(QStringLiteral("Removed %1, left behind by an interrupted save").arg(removed));
    }
}

void CProgramStartup::adoptMainViewModel(QObject *mainViewModel)
{
    m_mainViewModel = mainViewModel;
    if (!mainViewModel)
        return;
    // Destroyed by the QML engine when the host goes: from then on nobody may reach it.
    QObject::connect(mainViewModel, &QObject::destroyed, [this]() { mainViewModelDestroyed(); });
}

void CProgramStartup::connectHooks(QGuiApplication *application)
{
    QObject::connect(application, &QCoreApplication::aboutToQuit, &CProgramStartup::quitHook);
    QObject::connect(application, &QGuiApplication::applicationStateChanged, &CProgramStartup::stateHook);
}

void CProgramStartup::quitHook()
{
    if (s_current)
        s_current->saveUserWork();
}

void CProgramStartup::stateHook(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive || !gApp || !s_current || !s_current->mainViewModel())
        return;
    s_current->saveUserWork();
}

void CProgramStartup::saveUserWork()
{
    if (QObject *viewModel = mainViewModel())
        storeActivePlaylist(viewModel);
    if (gApp && gApp->m_cfg)
        gApp->m_cfg->Save(gApp->m_cfgFilePath);
}

int CProgramStartup::processCommandLine(QGuiApplication &)
{
    return Continue;
}

int CProgramStartup::beforeConfigCheck()
{
    return Continue;
}

void CProgramStartup::registerQmlTypes()
{
}

QObject *CProgramStartup::createMainViewModel()
{
    return nullptr;
}

void CProgramStartup::mainViewModelDestroyed()
{
}

void CProgramStartup::loadCatalogue()
{
}

void CProgramStartup::storeActivePlaylist(QObject *)
{
}

void CProgramStartup::releaseProgramObjects()
{
}
