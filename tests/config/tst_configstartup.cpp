// The Configuration program as a process: its command line, the import of a scene
// package, the configuration check and the save at quit. Runs offscreen, without an X
// server, with a stand-in user interface that lists the catalogue and quits.
#include "tests/config/ConfigProcess.h"
#include "tests/support/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCryptographicHash>
#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>
#include <sys/resource.h>

#include <memory>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QString describe(const ConfigRun &run)
{
    return QStringLiteral("exit %1 (%2)\nstdout:\n%3\nstderr:\n%4")
        .arg(run.exitCode).arg(run.finished ? "finished" : "timed out", run.out, run.err);
}

} // namespace

#define VERIFY_RUN(condition, run) QVERIFY2(condition, qPrintable(describe(run)))

class TestConfigStartup : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestInstallation> m_inst;

    ConfigRun run(const QStringList &arguments)
    {
        return runConfig(arguments, m_inst->appPath(), m_inst->userPath());
    }
    QString importFolder() const { return m_inst->userPath() + QStringLiteral("scenes/Imported"); }
    QString packagePath(const QString &name) const { return m_inst->root() + QStringLiteral("/packages/") + name; }
    QString writePackage(const QString &name, const QString &sceneName) const
    {
        SceneRecipe recipe;
        recipe.name = sceneName;
        recipe.flags = CScene::FlagBackground;
        const QString path = packagePath(name);
        return SceneFactory::write(path, recipe) ? path : QString();
    }

private Q_SLOTS:
    void init()
    {
        m_inst = std::make_unique<TestInstallation>();
        QVERIFY(m_inst->isValid());
    }
    void cleanup() { m_inst.reset(); }

    // The package lands in the user's Imported folder under its complete base name, the
    // program goes on, and the scene is in the catalogue it hands to QML.
    void importsPackage_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("target");
        QTest::newRow("plain name") << "Forest.vxd" << "Forest.vxc";
        QTest::newRow("dots in the name") << "My.Best.Scene.vxd" << "My.Best.Scene.vxc";
        QTest::newRow("no suffix") << "Lake" << "Lake.vxc";
    }

    void importsPackage()
    {
        QFETCH(QString, package);
        QFETCH(QString, target);
        const QString source = writePackage(package, QStringLiteral("Imported scene"));
        QVERIFY(!source.isEmpty());

        const ConfigRun result = run({QStringLiteral("-i"), source});

        VERIFY_RUN(result.finished && result.exitStatus == QProcess::NormalExit && result.exitCode == 0, result);
        const QString copied = importFolder() + QLatin1Char('/') + target;
        QVERIFY2(QFileInfo::exists(copied), qPrintable(copied));
        QCOMPARE(readFile(copied), readFile(source));
        QVERIFY(QFileInfo::exists(source));
        VERIFY_RUN(listsScene(result, copied), result);
        VERIFY_RUN(windowShown(result), result);
    }

    // A scene imported earlier under the same name stays as it was.
    void existingTargetKept()
    {
        const QString source = writePackage(QStringLiteral("Forest.vxd"), QStringLiteral("New forest"));
        const QString earlier = importFolder() + QStringLiteral("/Forest.vxc");
        SceneRecipe recipe;
        recipe.name = QStringLiteral("Earlier forest");
        QVERIFY(SceneFactory::write(earlier, recipe));
        const QByteArray earlierBytes = readFile(earlier);
        QVERIFY(earlierBytes != readFile(source));

        const ConfigRun result = run({QStringLiteral("-i"), source});

        VERIFY_RUN(result.exitCode == 0 && windowShown(result), result);
        QCOMPARE(readFile(earlier), earlierBytes);
        VERIFY_RUN(listsScene(result, earlier), result);
        // Said so, not passed over in silence.
        VERIFY_RUN(result.err.contains(QStringLiteral("Velmor: The scene \"Forest.vxd\" is already imported as %1; "
                                                      "the existing file is kept.").arg(earlier)), result);
    }

    // What is not a scene, or cannot be given a name, or cannot be copied whole is refused
    // with the reason (on standard error without a display), nothing lands in the user's
    // scene folder, and the program ends with exit code 1 without a window.
    void refusedPackage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");        // what the package file holds
        QTest::addColumn<qint64>("fileSizeLimit"); // 0: none
        QTest::addColumn<QString>("reason");

        const QString notScene = "it is not a Velmor scene (a ZIP archive holding a scene.json object)";
        QTest::newRow("not a ZIP archive") << "Text.vxd" << "text" << qint64(0) << notScene;
        QTest::newRow("no scene.json") << "Empty.vxd" << "zip without scene.json" << qint64(0) << notScene;
        QTest::newRow("scene.json not an object") << "Array.vxd" << "scene.json array" << qint64(0) << notScene;
        QTest::newRow("a folder") << "Folder.vxd" << "folder" << qint64(0) << notScene;
        QTest::newRow("no base name") << ".vxd" << "scene" << qint64(0) << "its file name gives the scene no name";
        QTest::newRow("hidden base name") << "..vxd" << "scene" << qint64(0) << "its file name gives the scene no name";
        QTest::newRow("full disk") << "Big.vxd" << "big scene" << qint64(16 * 1024) << "File too large";
    }

    void refusedPackage()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(qint64, fileSizeLimit);
        QFETCH(QString, reason);
        const QString package = packagePath(name);
        SceneRecipe recipe;
        recipe.name = QStringLiteral("Packaged");
        if (kind == "text") {
            QVERIFY(writeFile(package, "just some text\n"));
        } else if (kind == "zip without scene.json") {
            QuaZip zip(package);
            QDir().mkpath(QFileInfo(package).path());
            QVERIFY(zip.open(QuaZip::mdCreate));
            QuaZipFile member(&zip);
            QVERIFY(member.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("thumbnail.jpg"))));
            member.write("not a picture");
            member.close();
            zip.close();
            QCOMPARE(zip.getZipError(), 0);
        } else if (kind == "scene.json array") {
            recipe.extraMembers.insert(QStringLiteral("scene.json"), "[\"name\", \"flags\"]");
            QVERIFY(SceneFactory::write(package, recipe));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(package));
        } else {
            if (kind == "big scene") { // content that does not compress, beyond the limit
                QByteArray noise;
                for (int i = 0; i < 1024; ++i)
                    noise += QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha512);
                recipe.extraMembers.insert(QStringLiteral("content/noise.bin"), noise);
            }
            QVERIFY(SceneFactory::write(package, recipe));
        }

        ConfigRun result;
        {
            // The program inherits the limit; this process writes no file meanwhile.
            rlimit old {};
            getrlimit(RLIMIT_FSIZE, &old);
            rlimit limit = old;
            if (fileSizeLimit > 0) {
                limit.rlim_cur = rlim_t(fileSizeLimit);
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            result = run({QStringLiteral("-i"), package});
            setrlimit(RLIMIT_FSIZE, &old);
        }

        VERIFY_RUN(result.finished && result.exitStatus == QProcess::NormalExit && result.exitCode == 1, result);
        VERIFY_RUN(result.err.contains(QStringLiteral("Velmor: Could not import %1: ").arg(package))
                       && result.err.contains(reason), result);
        VERIFY_RUN(!windowShown(result), result);
        const QStringList left = QDir(importFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
        const QByteArray log = readFile(m_inst->userPath() + QStringLiteral("logconfig.txt"));
        if (fileSizeLimit == 0)
            QVERIFY2(log.contains("!ERROR! : Could not import"), log.constData());
    }

    // A package that is not there: the message, exit code 0, nothing created, no window.
    void missingPackage()
    {
        const QString missing = packagePath(QStringLiteral("Missing.vxd"));

        const ConfigRun result = run({QStringLiteral("-i"), missing});

        VERIFY_RUN(result.finished && result.exitStatus == QProcess::NormalExit && result.exitCode == 0, result);
        VERIFY_RUN(result.err.contains(QStringLiteral("Velmor: Unable to find the \"%1\" file to import").arg(missing)), result);
        QVERIFY(!QFileInfo::exists(importFolder()));
        QVERIFY(!QFileInfo::exists(m_inst->userPath() + QStringLiteral("config.json")));
        VERIFY_RUN(!windowShown(result), result);
        // The log was opened and holds the banner, nothing of the configuration check.
        const QByteArray log = readFile(m_inst->userPath() + QStringLiteral("logconfig.txt"));
        QVERIFY2(log.contains("-------------------------- Starting Configuration v2.5.1.3 --------------------------"), log.constData());
    }

    // Without "-i" nothing is imported and no folder is made for it. QML sees the
    // program's types: no timeline entries in this program.
    void startsWithoutImport()
    {
        const ConfigRun result = run({});
        VERIFY_RUN(result.exitCode == 0 && windowShown(result), result);
        QVERIFY(!QFileInfo::exists(importFolder()));
        VERIFY_RUN(result.err.contains(QLatin1String(
            "creatable types: SceneViewModel PlaylistViewModel TagViewModel ScenesFilterViewModel ObjectListModel\n")), result);
    }

    // The parser handles help and bad command lines by itself.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("expectedOut");
        QTest::addColumn<QString>("expectedErr");
        QTest::newRow("--help") << QStringList{"--help"} << 0
            << ".vxd file to import into the user scenes directory" << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "-i <file>" << "";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 1 << "" << "Unknown option 'bogus'.";
        QTest::newRow("-i without a value") << QStringList{"-i"} << 1 << "" << "Missing value after '-i'.";
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, expectedOut);
        QFETCH(QString, expectedErr);

        const ConfigRun result = run(arguments);

        VERIFY_RUN(result.finished && result.exitCode == exitCode, result);
        VERIFY_RUN(result.out.contains(expectedOut), result);
        VERIFY_RUN(result.err.contains(expectedErr), result);
        VERIFY_RUN(!windowShown(result), result);
        // Ended before the engine application object: no log, no user folder content.
        QVERIFY(!QFileInfo::exists(m_inst->userPath() + QStringLiteral("logconfig.txt")));
    }

    // A configuration file that cannot be read ends the program after the message and is
    // left as it was. An import named on the command line has been made by then.
    void corruptConfiguration_data()
    {
        QTest::addColumn<bool>("withImport");
        QTest::newRow("plain start") << false;
        QTest::newRow("with import") << true;
    }

    void corruptConfiguration()
    {
        QFETCH(bool, withImport);
        const QString config = m_inst->userPath() + QStringLiteral("config.json");
        const QByteArray corrupt("{ \"minSceneTime\": 3, ");
        QVERIFY(writeFile(config, corrupt));
        QStringList arguments;
        if (withImport)
            arguments << QStringLiteral("-i") << writePackage(QStringLiteral("Forest.vxd"), QStringLiteral("Forest"));

        const ConfigRun result = run(arguments);

        VERIFY_RUN(result.finished && result.exitStatus == QProcess::NormalExit && result.exitCode == 0, result);
        VERIFY_RUN(result.err.contains(QStringLiteral("Failed to init config: Failed to init config")), result);
        VERIFY_RUN(!windowShown(result), result);
        QCOMPARE(readFile(config), corrupt);
        QCOMPARE(QFileInfo::exists(importFolder() + QStringLiteral("/Forest.vxc")), withImport);
    }

    // Settings changed while the program runs reach the file when it quits.
    void configurationSavedAtQuit()
    {
        const QString config = m_inst->userPath() + QStringLiteral("config.json");
        QVERIFY(writeFile(config, R"({"transitionTime": 3, "minSceneTime": 21, "futureKey": "kept"})"));

        const ConfigRun result = run({});

        VERIFY_RUN(result.exitCode == 0 && windowShown(result), result);
        const QJsonObject saved = QJsonDocument::fromJson(readFile(config)).object();
        QCOMPARE(saved.value(QStringLiteral("transitionTime")).toDouble(), 7.5);
        QCOMPARE(saved.value(QStringLiteral("minSceneTime")).toInt(), 21);
        QCOMPARE(saved.value(QStringLiteral("futureKey")).toString(), QStringLiteral("kept"));
    }
};

QTEST_GUILESS_MAIN(TestConfigStartup)
#include "tst_configstartup.moc"
