/*
 * Checks the TestInstallation helper that other tests build on. An installation sets
 * VELMOR_APP_PATH and VELMOR_USER_PATH for its lifetime and puts back what was there before when
 * it is destroyed. writeScene resolves "[apppath]", "[userpath]", root-relative and absolute paths
 * to a file under the root, and returns an empty path when it cannot write. installFakePlayer puts
 * an executable Velmor.exe in the app folder that records each start, with its working folder and
 * arguments, as one JSON object that playerStarts reads back in order.
 */
#include "engine/CScene.h"
#include "tests/support/TestInstallation.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QtTest>

// The test installation is what every other test builds on: check that it isolates and records.
class TestTestSupport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void environmentIsSetAndRestored()
    {
        // The app path gets a prior value and the other two are cleared, so the checks after the
        // inner block can tell restoring a value apart from unsetting one.
        qputenv("VELMOR_APP_PATH", "/before/app");
        qunsetenv("VELMOR_USER_PATH");
        qunsetenv("VELMOR_PLAYER_TRACE");
        {
            // The inner block ends the installation's lifetime, so its destructor has run before
            // the checks that follow the block.
            TestInstallation install;
            QVERIFY(install.isValid());
            QCOMPARE(qgetenv("VELMOR_APP_PATH"), QFile::encodeName(install.appPath()));
            QCOMPARE(qgetenv("VELMOR_USER_PATH"), QFile::encodeName(install.userPath()));
            // The app path keeps its trailing slash; fakePlayerRecordsStarts appends "Velmor.exe"
            // straight onto it.
            QVERIFY(install.appPath().endsWith(QLatin1String("/app/")));
            QVERIFY(QFileInfo(install.appPath()).isDir());
            QVERIFY(QFileInfo(install.userPath()).isDir());
            install.installFakePlayer();
            QVERIFY(qEnvironmentVariableIsSet("VELMOR_PLAYER_TRACE"));
        }
        // A variable that had a value gets it back; those that were unset, including the trace
        // variable set by installFakePlayer, are unset again.
        QCOMPARE(qgetenv("VELMOR_APP_PATH"), QByteArray("/before/app"));
        QVERIFY(!qEnvironmentVariableIsSet("VELMOR_USER_PATH"));
        QVERIFY(!qEnvironmentVariableIsSet("VELMOR_PLAYER_TRACE"));
        // Clears the seeded value so it does not leak into later test functions.
        qunsetenv("VELMOR_APP_PATH");
    }

    void writeScenePaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected"); // relative to the root
        // The rows cover both tokens, a path relative to the root, and an absolute path; in the
        // last row the literal "ROOT" is swapped for the real root once the installation exists.
        QTest::newRow("apppath token") << "[apppath]scenes/a.vxc" << "app/scenes/a.vxc";
        QTest::newRow("userpath token") << "[userpath]scenes/deep/b.vxc" << "user/scenes/deep/b.vxc";
        QTest::newRow("relative to the root") << "app/scenes/c.vxc" << "app/scenes/c.vxc";
        QTest::newRow("absolute") << "ROOT/elsewhere/d.vxc" << "elsewhere/d.vxc";
    }
    void writeScenePaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        TestInstallation install;
        path.replace(QLatin1String("ROOT"), install.root());
        SceneRecipe recipe;
        recipe.name = QStringLiteral("Written");
        const QString written = install.writeScene(path, recipe);
        // For example "[apppath]scenes/a.vxc" must come back as root + "/app/scenes/a.vxc".
        QCOMPARE(written, install.root() + "/" + expected);
        CScene scene;
        // Loading the file back shows a real scene was written, not only that the path was
        // computed.
        QVERIFY(scene.Load(written, false));
        QCOMPARE(scene.GetName(), QStringLiteral("Written"));
    }

    void writeSceneFailureGivesEmptyPath()
    {
        TestInstallation install;
        // A plain file named "blocker" stands where writeScene would need a folder, so creating
        // "blocker/x.vxc" cannot succeed.
        QFile blocker(install.root() + "/blocker");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        QVERIFY(install.writeScene("blocker/x.vxc", SceneRecipe()).isEmpty());
    }

    void fakePlayerRecordsStarts()
    {
        TestInstallation install;
        const QString trace = install.installFakePlayer();
        const QString player = install.appPath() + "Velmor.exe";
        QVERIFY(QFileInfo(player).isExecutable());
        QVERIFY(install.playerStarts().isEmpty());

        // The space and the semicolons check that each argument is recorded whole, not split.
        const QStringList first{"-s", "--scene", "[apppath]scenes/a b.vxc;;"};
        QProcess process;
        process.setWorkingDirectory(install.appPath());
        process.start(player, first);
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 0);
        // The second start runs from another folder, so each record's working folder is checked
        // separately.
        process.setWorkingDirectory(install.userPath());
        process.start(player, QStringList{QStringLiteral("--rand")});
        QVERIFY(process.waitForFinished());

        const QList<QJsonObject> starts = install.playerStarts();
        QCOMPARE(starts.size(), 2);
        // The recorded working folder has no trailing slash, so one is added before comparing with
        // appPath().
        QCOMPARE(starts.at(0).value("cwd").toString() + "/", install.appPath());
        QCOMPARE(starts.at(0).value("args").toArray(), QJsonArray::fromStringList(first));
        QCOMPARE(starts.at(1).value("cwd").toString() + "/", install.userPath());
        QCOMPARE(starts.at(1).value("args").toArray(), QJsonArray{"--rand"});
        QVERIFY(QFileInfo(trace).isFile());
    }
};

QTEST_GUILESS_MAIN(TestTestSupport)
#include "tst_testsupport.moc"
