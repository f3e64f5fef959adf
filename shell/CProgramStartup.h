#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

class QGuiApplication;

// The start-up and shutdown of a Velmor program, shared by the Studio and the
// Configuration program. A program derives from it, gives its literals and fills in the
// steps that differ (command line, import, QML registrations, main view model,
// catalogue), then returns run() from main().
//
// Order: crash reporter; log (gLog); resource bundle from the working folder, else
// from the program's own folder;
// application object; command line; quit and state hooks; engine application object
// (gApp, which opens the log); flush every line; banner; removal of the temporary files
// that interrupted saves of an earlier run left behind; import; application kind;
// configuration check (failure: "Failed to init config" box, exit code 0); default
// playlist to run; QML registrations; main view model; catalogue; the configuration
// file watched (CConfigWatcher); QML host with
// "qrc:/qml/Main.qml", window shown maximized; event loop. Teardown: host (window, then
// QML engine, which destroys the main view model), application object, log, crash
// reporter. The engine application object and the catalogue live until the process ends.
//
// The hooks save the user's work when the application is about to quit and whenever it
// leaves the active state: the active playlist (through the main view model) and the
// engine configuration. They reach the main view model only through a guarded pointer,
// so once the QML engine destroyed it they skip it.
class CProgramStartup
{
public:
    struct Literals
    {
        QString bundleFile; // resource bundle, e.g. "Velmor.Studio.rcc"
        QString logFile;    // handed to the engine application object, e.g. "logstudio.txt"
        QString banner;     // first log line of the run
        int appKind = 0;    // application-kind value of the engine application object
    };

    explicit CProgramStartup(const Literals &literals);
    virtual ~CProgramStartup();
    CProgramStartup(const CProgramStartup &) = delete;
    CProgramStartup &operator=(const CProgramStartup &) = delete;

    // The whole process: returns the exit code.
    int run(int &argc, char **argv);

    // The hooks, connected directly to the application object's aboutToQuit and
    // applicationStateChanged signals. They act on the running program (none: nothing).
    static void quitHook();
    static void stateHook(Qt::ApplicationState state);
    static void connectHooks(QGuiApplication *application);

    // The program object of this process (set by the constructor) and its main view
    // model while that is alive, else null.
    static CProgramStartup *current();
    QObject *mainViewModel() const;

    // Keeps the main view model that createMainViewModel() made, guarded: once it is
    // destroyed, mainViewModel() is null and mainViewModelDestroyed() has run.
    void adoptMainViewModel(QObject *mainViewModel);

protected:
    // Returned by the early steps to go on with start-up; anything else ends the program
    // with that exit code.
    static constexpr int Continue = -1;

    // After the application object exists (the Configuration program parses its command
    // line here).
    virtual int processCommandLine(QGuiApplication &application);
    // After the banner and before the configuration check (the Configuration program
    // imports a scene package here).
    virtual int beforeConfigCheck();
    // Registers the program's types in QML module "Velmor" 1.0.
    virtual void registerQmlTypes();
    // Creates the main view model without a parent and stores it as the program's
    // `instance`; null while the program has none.
    virtual QObject *createMainViewModel();
    // Called when the QML engine destroyed the main view model: clear `instance`.
    virtual void mainViewModelDestroyed();
    // Loads the catalogue and hands it to the main view model.
    virtual void loadCatalogue();
    // The first step of both hooks: the main view model saves its active playlist.
    virtual void storeActivePlaylist(QObject *mainViewModel);
    // Before the application object is destroyed (and on every early exit after it was
    // created): release what the program keeps besides the host, e.g. its parser.
    virtual void releaseProgramObjects();

    // Runs the two steps of the hooks.
    void saveUserWork();

private:
    int runInner(int &argc, char **argv);
    void registerBundle() const;
    void chooseSceneGraphBackend() const;
    void fillDefaultPlaylistToRun() const;
    void removeInterruptedSaves() const;

    Literals m_literals;
    QDateTime m_startTime; // when run() began
    QPointer<QObject> m_mainViewModel;
    static CProgramStartup *s_current;
};
