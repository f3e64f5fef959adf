// The Configuration program on a real X server of the test's own: an open "VXClass"
// window is brought forward by the import and the program ends without a window of its
// own; without one the program opens normally. Losing the foreground saves the settings.
#include "tests/config/ConfigProcess.h"
#include "tests/config/PrivateXServer.h"
#include "tests/config/VXClassWindowProcess.h"
#include "tests/config/XServerProbe.h"
#include "tests/support/TestInstallation.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

class TestConfigWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestInstallation> m_inst;
    std::unique_ptr<PrivateXServer> m_server;
    // Held for the whole run, so that the X server never loses its last client and resets.
    std::unique_ptr<XServerProbe> m_x;

    QString writePackage() const
    {
        SceneRecipe recipe;
        recipe.name = QStringLiteral("Forest");
        const QString path = m_inst->root() + QStringLiteral("/packages/Forest.vxd");
        return SceneFactory::write(path, recipe) ? path : QString();
    }
    QString importedFile() const { return m_inst->userPath() + QStringLiteral("scenes/Imported/Forest.vxc"); }

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<PrivateXServer>();
        QVERIFY2(m_server->isRunning(), "needs Xvfb");
        m_x = std::make_unique<XServerProbe>();
        QVERIFY(m_x->isValid());
    }

    void init()
    {
        m_inst = std::make_unique<TestInstallation>();
        QVERIFY(m_inst->isValid());
    }
    void cleanup() { m_inst.reset(); }

    void bringsOpenWindowForward()
    {
        const QString package = writePackage();
        QVERIFY(!package.isEmpty());
        VXClassWindowProcess helper; // class "VXClass", covered by a focused window
        QVERIFY(helper.isRunning());
        QVERIFY(m_x->stackingIndex(helper.window) < m_x->stackingIndex(helper.cover));

        const ConfigRun run = runConfig({QStringLiteral("-i"), package}, m_inst->appPath(), m_inst->userPath(), Display::X11);

        QVERIFY2(run.finished && run.exitStatus == QProcess::NormalExit && run.exitCode == 0, qPrintable(run.err));
        QVERIFY(QFileInfo::exists(importedFile()));
        QVERIFY(m_x->stackingIndex(helper.window) > m_x->stackingIndex(helper.cover));
        QCOMPARE(m_x->focus(), helper.window);
        // Ended before the configuration check: no window, no configuration written.
        QVERIFY2(!windowShown(run), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(m_inst->userPath() + QStringLiteral("config.json")));
    }

    void opensNormallyWithoutOpenWindow()
    {
        const QString package = writePackage();
        QVERIFY(!package.isEmpty());

        const ConfigRun run = runConfig({QStringLiteral("-i"), package}, m_inst->appPath(), m_inst->userPath(), Display::X11);

        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.err));
        QVERIFY(QFileInfo::exists(importedFile()));
        QVERIFY2(windowShown(run), qPrintable(run.err));
        QVERIFY2(listsScene(run, importedFile()), qPrintable(run.err));
    }

    // Settings live in memory until the program quits or loses the foreground: killed
    // while in front they are lost, switched away from they are saved at once.
    void savedWhenLeavingForeground_data()
    {
        QTest::addColumn<bool>("switchAway");
        QTest::newRow("killed in front") << false;
        QTest::newRow("switched away, then killed") << true;
    }

    void savedWhenLeavingForeground()
    {
        QFETCH(bool, switchAway);
        const QString config = m_inst->userPath() + QStringLiteral("config.json");
        VXClassWindowProcess other({QStringLiteral("--class"), QStringLiteral("VXOtherProgram")});
        QVERIFY(other.isRunning());
        QProcess program;
        program.setProcessEnvironment(configEnvironment(m_inst->appPath(), m_inst->userPath(), Display::X11));
        program.setWorkingDirectory(QStringLiteral(VELMOR_CONFIG_STAY_PROBE_DIR));
        program.start(QStringLiteral(VELMOR_BIN_DIR "/Velmor.Config"), QStringList());
        QVERIFY(program.waitForStarted());
        quint32 window = 0;
        QTRY_VERIFY_WITH_TIMEOUT((window = m_x->topLevelTitled("Velmor v2.5.1")) != 0, 30000);
        QByteArray err;
        QTRY_VERIFY((err += program.readAllStandardError()).contains("setting changed"));

        m_x->setFocus(window);
        QTRY_VERIFY_WITH_TIMEOUT((err += program.readAllStandardError()).contains("state active"), 30000);
        if (switchAway) {
            m_x->setFocus(other.window);
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(config), 10000);
        } else {
            QTest::qWait(500);
        }
        program.kill();
        program.waitForFinished();

        QCOMPARE(QFileInfo::exists(config), switchAway);
        if (switchAway) {
            QFile file(config);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("minSceneTime")).toInt(), 42);
        }
    }
};

QTEST_GUILESS_MAIN(TestConfigWindow)
#include "tst_configwindow.moc"
