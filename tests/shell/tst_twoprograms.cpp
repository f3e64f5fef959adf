// The Studio and the Configuration program open at the same time on one user folder, as a
// user runs them: neither undoes what the other saved.
#include "engine/CCfg.h"
#include "tests/support/RemoteProgram.h"
#include "tests/support/TestInstallation.h"

#include <QtTest>

#include <memory>

// Each test starts real programs through RemoteProgram, one working folder per program, all on the
// same fresh installation's application and user paths. Each program changes a different setting
// by passing a script to call. The programs are then quit in the row's order, and the test checks
// the settings either in config.json through CCfg::Load or in the program still running. Quitting
// is what saves, so the checks come only after quit returns.
class TestTwoPrograms : public QObject
{
    Q_OBJECT

private:
    // Created in init and reset in cleanup, so every row starts with an empty user folder.
    std::unique_ptr<TestInstallation> m_inst;

    std::unique_ptr<RemoteProgram> start(const QString &program, const QString &work)
    {
        // The working folder is named relative to the installation root. A failed start is only
        // warned about, and the calls that follow then fail the test.
        auto remote = std::make_unique<RemoteProgram>(program, m_inst->root() + "/" + work);
        if (!remote->start(m_inst->appPath(), m_inst->userPath()))
            qWarning("%s did not start: %s", qPrintable(program), qPrintable(remote->output()));
        return remote;
    }

private Q_SLOTS:
    void init()
    {
        m_inst = std::make_unique<TestInstallation>();
        QVERIFY(m_inst->isValid());
    }

    void cleanup() { m_inst.reset(); }

    void settingsChangedInEachProgramAreBothSaved_data()
    {
        QTest::addColumn<bool>("studioClosesFirst");
        QTest::newRow("Studio closes first") << true;
        QTest::newRow("Configuration program closes first") << false;
    }
    void settingsChangedInEachProgramAreBothSaved()
    {
        QFETCH(bool, studioClosesFirst);
        auto studio = start("Velmor.Studio", "studio");
        auto config = start("Velmor.Config", "config");
        QCOMPARE(studio->call("vm.ffmpegPath = '/opt/ffmpeg/bin/ffmpeg'; return vm.ffmpegPath").toString(),
                 QStringLiteral("/opt/ffmpeg/bin/ffmpeg"));
        // toBool(true) would read a missing result as true, so a broken call cannot pass as false.
        QCOMPARE(config->call("vm.randNextScene = false; return vm.randNextScene").toBool(true), false);

        // The row decides which program saves first; both orders must keep both settings.
        RemoteProgram &first = studioClosesFirst ? *studio : *config;
        RemoteProgram &second = studioClosesFirst ? *config : *studio;
        QVERIFY2(first.quit(), qPrintable(first.output()));
        QVERIFY2(second.quit(), qPrintable(second.output()));

        // Reads the file both programs saved, not either program's memory.
        CCfg onDisk;
        QVERIFY(onDisk.Load(m_inst->userPath() + "config.json"));
        QCOMPARE(onDisk.ffmpegPath, QStringLiteral("/opt/ffmpeg/bin/ffmpeg"));
        QCOMPARE(onDisk.randNextScene, false);
    }

    // What one program saved reaches the other's window while both run.
    void savedSettingIsShownInTheOtherProgram()
    {
        auto studio = start("Velmor.Studio", "studio");
        // A second Studio instance is enough here, since only saving and reloading matter.
        auto other = start("Velmor.Studio", "other");
        QVERIFY(other->call("vm.ffmpegPath = '/usr/local/bin/ffmpeg'; return true").toBool());
        QVERIFY2(other->quit(), qPrintable(other->output()));
        // Retried for up to 5 s because the running Studio picks up the saved file some time after
        // the other one quits.
        QTRY_COMPARE_WITH_TIMEOUT(studio->call("return vm.ffmpegPath").toString(),
                                  QStringLiteral("/usr/local/bin/ffmpeg"), 5000);
        QVERIFY2(studio->quit(), qPrintable(studio->output()));
    }
};

QTEST_GUILESS_MAIN(TestTwoPrograms)
#include "tst_twoprograms.moc"
