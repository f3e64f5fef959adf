// The saving hooks of both programs, driven through the application object's own
// signals, and their guard against a main view model that the QML engine destroyed.

#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "shell/CProgramStartup.h"
#include "tests/support/TestInstallation.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QtTest>

namespace {

// Counts playlist stores and notes whether the configuration file already existed at each store.
// That lets the quit test tell which of the two saves came first.
class TestStartup : public CProgramStartup
{
public:
    TestStartup()
        : CProgramStartup({"Test.rcc", "logtest.txt", "banner", 291})
    {
    }

    int stored = 0;
    bool destroyedSeen = false;
    bool configSavedBeforeStore = false;

protected:
    void storeActivePlaylist(QObject *) override
    {
        ++stored;
        configSavedBeforeStore = QFile::exists(gApp->m_cfgFilePath);
    }
    void mainViewModelDestroyed() override { destroyedSeen = true; }
};

} // namespace

class TestProgramStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void stateChangeSaves_data();
    void stateChangeSaves();
    void quitHookSavesPlaylistThenConfiguration();
    void hooksNeverReachDestroyedViewModel();

private:
    TestInstallation m_inst;
    TestStartup *m_startup = nullptr;
    QPointer<QObject> m_viewModel;
};

// One application object serves all tests. connectHooks runs once on the GUI application, so
// emitting its applicationStateChanged signal drives the saves.
void TestProgramStartup::initTestCase()
{
    QVERIFY(m_inst.isValid());
    gApp = new CAppTypeQt(nullptr, "logtest.txt");
    QVERIFY(gApp->Init());
    CProgramStartup::connectHooks(qGuiApp);
}

// Each test starts with no configuration file and a known ffmpegPath, so a written file can be
// recognised by that value.
void TestProgramStartup::init()
{
    QFile::remove(gApp->m_cfgFilePath);
    gApp->m_cfg->ffmpegPath = "/opt/ffmpeg-test";
    m_startup = new TestStartup;
    m_viewModel = new QObject;
    m_startup->adoptMainViewModel(m_viewModel);
}

void TestProgramStartup::cleanup()
{
    // m_viewModel is a QPointer, so after a test has deleted the object, this deletes null, which
    // does nothing.
    delete m_viewModel;
    delete m_startup;
    m_startup = nullptr;
}

// Every state except active saves both the playlist and the configuration; becoming active saves
// nothing.
void TestProgramStartup::stateChangeSaves_data()
{
    QTest::addColumn<Qt::ApplicationState>("state");
    QTest::addColumn<bool>("saves");
    QTest::newRow("inactive") << Qt::ApplicationInactive << true;
    QTest::newRow("hidden") << Qt::ApplicationHidden << true;
    QTest::newRow("suspended") << Qt::ApplicationSuspended << true;
    QTest::newRow("active") << Qt::ApplicationActive << false;
}

void TestProgramStartup::stateChangeSaves()
{
    QFETCH(Qt::ApplicationState, state);
    QFETCH(bool, saves);
    Q_EMIT qGuiApp->applicationStateChanged(state);
    QCOMPARE(m_startup->stored, saves ? 1 : 0);
    QCOMPARE(QFile::exists(gApp->m_cfgFilePath), saves);
}

// The store found no configuration file yet, so quitHook stores the playlist before writing the
// configuration. The written JSON carries the path set in init.
void TestProgramStartup::quitHookSavesPlaylistThenConfiguration()
{
    CProgramStartup::quitHook();
    QCOMPARE(m_startup->stored, 1);
    QVERIFY(!m_startup->configSavedBeforeStore);
    QFile file(gApp->m_cfgFilePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(file.readAll()).object().value("ffmpegPath").toString(),
             QString("/opt/ffmpeg-test"));
}

// Deleting the view model must reach the subclass's notification and clear mainViewModel. After
// that, neither hook calls storeActivePlaylist, yet quit still writes the configuration.
void TestProgramStartup::hooksNeverReachDestroyedViewModel()
{
    // As when the QML engine destroys its singleton while the host goes away.
    delete m_viewModel;
    QVERIFY(m_startup->destroyedSeen);
    QVERIFY(!m_startup->mainViewModel());

    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    CProgramStartup::quitHook();
    QCOMPARE(m_startup->stored, 0);
    // The configuration is still the engine's to save at quit.
    QVERIFY(QFile::exists(gApp->m_cfgFilePath));
}

QTEST_MAIN(TestProgramStartup)
#include "tst_programstartup.moc"
