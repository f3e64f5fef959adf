// The running Configuration program follows the configuration file that another program
// saves: the settings it has not changed take the new values and their properties say so.
#include "config/CConfigViewModel.h"
#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "shell/CConfigWatcher.h"
#include "tests/support/TestInstallation.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TestConfigWatcher : public QObject
{
    Q_OBJECT

private:
    // Reset in cleanup in reverse order of creation, the watcher first, since it holds the model
    // and gApp's configuration.
    std::unique_ptr<TestInstallation> m_inst;
    std::unique_ptr<CConfigViewModel> m_model;
    std::unique_ptr<CConfigWatcher> m_watcher;

    // Another program: reads the file as it is now, changes it and saves it.
    template <class Change>
    void otherProgramSaves(Change change)
    {
        // A separate CCfg loaded from disk, so the fields that change leaves alone keep what the
        // file holds.
        CCfg other;
        QVERIFY(other.Load(gApp->m_cfgFilePath));
        change(other);
        QVERIFY(other.Save(gApp->m_cfgFilePath));
    }

private Q_SLOTS:
    void init()
    {
        m_inst = std::make_unique<TestInstallation>();
        QVERIFY(m_inst->isValid());
        // gApp must be initialised before the watcher is built, as the watcher takes its
        // configuration object and file path.
        gApp = new CAppTypeQt(nullptr, QStringLiteral("logconfig.txt"));
        QVERIFY(gApp->Init());
        m_model = std::make_unique<CConfigViewModel>();
        m_watcher = std::make_unique<CConfigWatcher>(gApp->m_cfg, gApp->m_cfgFilePath, m_model.get());
    }

    void cleanup()
    {
        m_watcher.reset();
        m_model.reset();
        delete gApp;
        m_inst.reset();
    }

    // The file starts missing, is then created and replaced twice: every change is seen.
    void otherProgramsSavesAreShown()
    {
        // One spy per property shows that each save signals only the settings it changed.
        QSignalSpy rand(m_model.get(), &CConfigViewModel::randNextSceneChanged);
        QSignalSpy minTime(m_model.get(), &CConfigViewModel::minSceneTimeChanged);
        QSignalSpy size(m_model.get(), &CConfigViewModel::renderTargetSizeChanged);
        QSignalSpy run(m_model.get(), &CConfigViewModel::playlistToRunChanged);

        otherProgramSaves([](CCfg &cfg) { cfg.randNextScene = false; });
        // Allows up to 1000 ms for the watcher to see the save.
        QTRY_COMPARE_WITH_TIMEOUT(rand.count(), 1, 1000);
        QCOMPARE(m_model->randNextScene(), false);
        QCOMPARE(minTime.count(), 0);

        otherProgramSaves([](CCfg &cfg) { cfg.minSceneTime = 33; });
        QTRY_COMPARE_WITH_TIMEOUT(minTime.count(), 1, 1000);
        QCOMPARE(m_model->minSceneTime(), 33.0f);

        otherProgramSaves([](CCfg &cfg) {
            // A size of 0.5 by 0.5 shows as renderTargetSize 50, a percentage.
            cfg.renderTargetSizeX = cfg.renderTargetSizeY = 0.5;
            cfg.playlistToRun = QStringLiteral("/p/Night.vxp");
        });
        QTRY_COMPARE_WITH_TIMEOUT(run.count(), 1, 1000);
        QCOMPARE(m_model->playlistToRun(), QStringLiteral("/p/Night.vxp"));
        QCOMPARE(size.count(), 1);
        QCOMPARE(m_model->renderTargetSize(), 50.0f);
        // Still 1: settings left unchanged are not signalled again.
        QCOMPARE(rand.count(), 1);
    }

    void settingChangedHereKeepsItsValue()
    {
        // Changed here before the other program saves.
        m_model->setMaxSceneTime(70);
        QSignalSpy maxTime(m_model.get(), &CConfigViewModel::maxSceneTimeChanged);
        QSignalSpy minTime(m_model.get(), &CConfigViewModel::minSceneTimeChanged);
        otherProgramSaves([](CCfg &cfg) {
            cfg.maxSceneTime = 80;
            cfg.minSceneTime = 5;
        });
        QTRY_COMPARE_WITH_TIMEOUT(minTime.count(), 1, 1000);
        // The other program's 80 is ignored for the setting changed here, while the minimum takes
        // its 5.
        QCOMPARE(maxTime.count(), 0);
        QCOMPARE(m_model->maxSceneTime(), 70.0f);

        // Saved, this program's value goes over the other's and the other's stays.
        QVERIFY(gApp->m_cfg->Save(gApp->m_cfgFilePath));
        CCfg onDisk;
        QVERIFY(onDisk.Load(gApp->m_cfgFilePath));
        // Saving writes this program's 70 and keeps the 5 taken from the other program.
        QCOMPARE(onDisk.maxSceneTime, 70);
        QCOMPARE(onDisk.minSceneTime, 5);
    }

    // A file written in place, not replaced, is seen as well.
    void fileWrittenInPlaceIsSeen()
    {
        // The file exists before it is overwritten in place; the short wait keeps that save apart
        // from the write that follows.
        QVERIFY(gApp->m_cfg->Save(gApp->m_cfgFilePath));
        QTest::qWait(50);
        QSignalSpy preloader(m_model.get(), &CConfigViewModel::enablePreloaderChanged);
        QFile file(gApp->m_cfgFilePath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The written file holds only enablePreloader.
        file.write("{\"enablePreloader\": false}");
        file.close();
        QTRY_COMPARE_WITH_TIMEOUT(preloader.count(), 1, 1000);
        QCOMPARE(m_model->enablePreloader(), false);
    }

    void unreadableFileChangesNothing()
    {
        QSignalSpy rand(m_model.get(), &CConfigViewModel::randNextSceneChanged);
        QFile file(gApp->m_cfgFilePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{ \"randNextScene\": fal");
        file.close();
        // A fixed wait, as no signal is expected; the half-written JSON must leave randNextScene
        // at its value from before the write.
        QTest::qWait(300);
        QCOMPARE(rand.count(), 0);
        QCOMPARE(m_model->randNextScene(), true);
    }
};

QTEST_MAIN(TestConfigWatcher)
#include "tst_configwatcher.moc"
