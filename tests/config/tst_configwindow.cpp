// The import's window search on a real X server: an open "VXClass" window is brought
// forward and the Configuration program ends without a window of its own; without one
// the program opens normally.
#include "tests/config/ConfigProcess.h"
#include "tests/config/XServerProbe.h"
#include "tests/support/TestInstallation.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

class TestConfigWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestInstallation> m_inst;
    // Held for the whole run, so that the X server never loses its last client and resets.
    std::unique_ptr<XServerProbe> m_x;

    QString writePackage() const
    {
        SceneSpec spec;
        spec.name = QStringLiteral("Forest");
        const QString path = m_inst->root() + QStringLiteral("/packages/Forest.vxd");
        return SceneFactory::write(path, spec) ? path : QString();
    }
    QString importedFile() const { return m_inst->userPath() + QStringLiteral("scenes/Imported/Forest.vxc"); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server");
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
};

QTEST_GUILESS_MAIN(TestConfigWindow)
#include "tst_configwindow.moc"
