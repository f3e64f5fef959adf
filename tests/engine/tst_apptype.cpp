/*
 * Tests for CAppTypeQt: how it chooses its application and user folders from VELMOR_APP_PATH,
 * VELMOR_USER_PATH or the defaults, how ResolvePath expands the [apppath] and [userpath] tokens,
 * how Init reads the configuration, and how the crash reporter is installed and removed. init
 * gives each test and data row a fresh temporary folder. EnvVar sets the variables before the
 * engine is constructed and restores them when the test ends. The crash tests run the crashing
 * code in a forked child through runChild, then check how the child ended and what it wrote to
 * standard error.
 */
#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "shell/CLog.h"
#include "tests/engine/EngineTestHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class EnvVar
{
public:
    // The old state is read before anything changes. With set false the variable is removed. With
    // set true and an empty value it still exists but is empty, which defaultFolders uses to test
    // the engine's own empty-means-unset rule.
    EnvVar(const char *name, const QString &value, bool set = true)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (set)
            qputenv(name, QFile::encodeName(value));
        else
            qunsetenv(name);
    }
    // A variable that did not exist before is removed again, not left set to an empty value, so
    // later tests see the environment as it was.
    ~EnvVar()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; every caller here passes a
    // string literal.
    const char *m_name;
    // Needed next to m_old because qgetenv returns an empty array both for an unset variable and
    // for one set to empty.
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TestAppType : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir.reset(new QTemporaryDir); // a fresh folder for every test and row
        QVERIFY(m_dir->isValid());
    }

    // Each row must come out the same: the "unclean" row "x/../app//" cleans to "app", and
    // "./user" cleans to "user", each with exactly one trailing slash.
    void foldersFromEnvironment_data()
    {
        QTest::addColumn<QString>("appValue");
        QTest::addColumn<QString>("userValue");
        QTest::newRow("plain") << "app" << "user";
        QTest::newRow("trailing slash") << "app/" << "user/";
        QTest::newRow("unclean") << "x/../app//" << "./user";
    }
    void foldersFromEnvironment()
    {
        QFETCH(QString, appValue);
        QFETCH(QString, userValue);
        EnvVar app("VELMOR_APP_PATH", m_dir->path() + "/" + appValue);
        EnvVar user("VELMOR_USER_PATH", m_dir->path() + "/" + userValue);
        CAppTypeQt engine(nullptr, QStringLiteral("x.txt"));
        QCOMPARE(QString(engine.GetAppPath()), m_dir->path() + "/app/");
        QCOMPARE(QString(engine.GetUserPath()), m_dir->path() + "/user/");
        // The configuration file always sits in the user folder under the fixed name config.json,
        // and m_cfg already exists after construction, before Init.
        QCOMPARE(engine.m_cfgFilePath, m_dir->path() + "/user/config.json");
        QVERIFY(engine.m_cfg);
    }

    void defaultFolders()
    {
        // The app variable is removed and the user variable is empty, so both folders fall back:
        // the app folder to the test binary's folder, the user folder to XDG_DATA_HOME plus
        // "Velmor".
        EnvVar app("VELMOR_APP_PATH", QString(), false);
        EnvVar user("VELMOR_USER_PATH", QString());  // empty counts as unset
        EnvVar data("XDG_DATA_HOME", m_dir->path() + "/data");
        CAppTypeQt engine(nullptr, QStringLiteral("x.txt"));
        QCOMPARE(QString(engine.GetAppPath()), QCoreApplication::applicationDirPath() + "/");
        QCOMPARE(QString(engine.GetUserPath()), m_dir->path() + "/data/Velmor/");
        // The default user folder is created by the constructor, not only computed.
        QVERIFY(QFileInfo(m_dir->path() + "/data/Velmor").isDir());
    }

    void constructorCreatesUserFolderAndOpensLog()
    {
        EnvVar app("VELMOR_APP_PATH", m_dir->path() + "/app");
        // None of these three levels exists yet, so the constructor must create the whole chain.
        EnvVar user("VELMOR_USER_PATH", m_dir->path() + "/deep/er/user");
        {
            // The inner block ends before the file is read, so the engine and then the log are
            // destroyed first and the log file is closed by the time the check runs.
            CLog log;
            CAppTypeQt engine(&log, QStringLiteral("logtest.txt"));
            QVERIFY(QFileInfo(m_dir->path() + "/deep/er/user").isDir());
            // The message must land in the file named in the constructor, which is placed inside
            // the user folder.
            Log(QStringLiteral("hello from the engine test"));
        }
        QVERIFY(fileContent(m_dir->path() + "/deep/er/user/logtest.txt").contains("hello from the engine test"));
    }

    void resolvePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected"); // "<app>" and "<user>" stand for the two folders
        QTest::newRow("apppath") << "[apppath]scenes/a.vxc" << "<app>scenes/a.vxc";
        QTest::newRow("userpath") << "[userpath]playlists/N.vxp" << "<user>playlists/N.vxp";
        QTest::newRow("token alone") << "[userpath]" << "<user>";
        // "<app>" already ends with a slash, so this expects ".../app//scenes": the slash after
        // the token is kept, not merged.
        QTest::newRow("token and slash, kept") << "[apppath]/scenes" << "<app>/scenes";
        QTest::newRow("backslashes") << "[userpath]scenes\\Imported\\x.vxc" << "<user>scenes/Imported/x.vxc";
        QTest::newRow("absolute") << "/opt/scenes/a.vxc" << "/opt/scenes/a.vxc";
        // The token is only recognised at the very start of the path and only in exact lowercase;
        // otherwise the path is returned unchanged.
        QTest::newRow("token not leading") << "/x/[apppath]y" << "/x/[apppath]y";
        QTest::newRow("other case") << "[AppPath]x" << "[AppPath]x";
        QTest::newRow("empty") << "" << "";
    }
    void resolvePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        EnvVar app("VELMOR_APP_PATH", m_dir->path() + "/app");
        EnvVar user("VELMOR_USER_PATH", m_dir->path() + "/user");
        CAppTypeQt engine(nullptr, QStringLiteral("x.txt"));
        // Example: "<user>playlists/N.vxp" becomes the temporary folder followed by
        // "/user/playlists/N.vxp".
        expected.replace(QLatin1String("<app>"), m_dir->path() + "/app/");
        expected.replace(QLatin1String("<user>"), m_dir->path() + "/user/");
        QCOMPARE(QString(engine.ResolvePath(CPath(path))), expected);
    }

    void initWithoutFileGivesDefaults()
    {
        EnvVar user("VELMOR_USER_PATH", m_dir->path() + "/user");
        CAppTypeQt engine(nullptr, QStringLiteral("x.txt"));
        QVERIFY(engine.Init());
        QCOMPARE(engine.m_cfg->ToJson(), CCfg().ToJson());
        QCOMPARE(engine.m_cfg->ffmpegPath, QStringLiteral("ffmpeg"));
        // Init on a missing file succeeds with defaults and creates no configuration file.
        QVERIFY(!QFileInfo::exists(engine.m_cfgFilePath)); // nothing written by reading
    }

    void initReadsFile()
    {
        EnvVar user("VELMOR_USER_PATH", m_dir->path() + "/user");
        QVERIFY(QDir().mkpath(m_dir->path() + "/user"));
        QVERIFY(writeFile(m_dir->path() + "/user/config.json", "{\"maxSceneTime\": 33, \"playlistToRun\": \"/p.vxp\"}"));
        CAppTypeQt engine(nullptr, QStringLiteral("x.txt"));
        QVERIFY(engine.Init());
        QCOMPARE(engine.m_cfg->maxSceneTime, 33);
        QCOMPARE(engine.m_cfg->playlistToRun, QStringLiteral("/p.vxp"));
    }

    void initWithCorruptFileFails()
    {
        EnvVar user("VELMOR_USER_PATH", m_dir->path() + "/user");
        QVERIFY(QDir().mkpath(m_dir->path() + "/user"));
        const QByteArray corrupt("{\"maxSceneTime\": 33, \"playl");
        QVERIFY(writeFile(m_dir->path() + "/user/config.json", corrupt));
        CAppTypeQt engine(nullptr, QStringLiteral("x.txt"));
        // A truncated file makes Init fail while the settings stay at their defaults, and the
        // broken file is left byte for byte as it was.
        QVERIFY(!engine.Init());
        QCOMPARE(engine.m_cfg->ToJson(), CCfg().ToJson());
        QCOMPARE(fileContent(engine.m_cfgFilePath), corrupt);
    }

    // A crash prints a backtrace and still ends the process by the same signal.
    void crashReporterPrintsBacktrace_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGSEGV") << int(SIGSEGV);
        QTest::newRow("SIGABRT") << int(SIGABRT);
        QTest::newRow("SIGFPE") << int(SIGFPE);
    }
    void crashReporterPrintsBacktrace()
    {
        QFETCH(int, signalNumber);
        int status = 0;
        // The lambda runs only in the forked child, so the handlers it installs never reach the
        // test process.
        const QByteArray err = runChild([signalNumber] {
            CAppTypeQt::InstallCrashreporter();
            raise(signalNumber);
        }, &status);
        // The reporter must end the process by the same signal rather than exit normally; on
        // failure the child's standard error is shown as the message.
        QVERIFY2(WIFSIGNALED(status), err.constData());
        QCOMPARE(WTERMSIG(status), signalNumber);
        QVERIFY2(err.contains("fatal signal " + QByteArray::number(signalNumber)), err.constData());
        QVERIFY2(err.contains("tst_apptype"), err.constData()); // frames of this program are listed
    }

    void uninstallRestoresHandlers()
    {
        int status = 0;
        const QByteArray err = runChild([] {
            CAppTypeQt::InstallCrashreporter();
            CAppTypeQt::UninstallCrashreporter();
            raise(SIGSEGV);
        }, &status);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGSEGV);
        // After uninstalling, the default action kills the child without the reporter printing
        // anything.
        QVERIFY2(!err.contains("backtrace"), err.constData());
    }

private:
    // Runs body in a forked child and returns what it wrote to standard error.
    template<typename Body>
    static QByteArray runChild(Body body, int *status)
    {
        int pipeFds[2];
        // If no pipe can be made, the status stays 0, which is not WIFSIGNALED, so the calling
        // test fails instead of hanging.
        if (pipe(pipeFds) != 0)
            return QByteArray();
        const pid_t child = fork();
        if (child == 0) {
            // Start from the default actions, not the test framework's own crash handlers.
            for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
                signal(sig, SIG_DFL);
            const rlimit noCore = {0, 0}; // the crash is wanted; its core file is not
            setrlimit(RLIMIT_CORE, &noCore);
            // The child's standard error now goes into the pipe, and the child closes its copy of
            // the read end.
            dup2(pipeFds[1], STDERR_FILENO);
            close(pipeFds[0]);
            body();
            // _exit skips the atexit handlers and stdio buffers copied from the parent. Reaching
            // it means body returned, so the child ends normally with status 0.
            _exit(0);
        }
        // The parent must close its own write end, or read never sees end of file while a writer
        // stays open.
        close(pipeFds[1]);
        QByteArray output;
        char buffer[4096];
        ssize_t n;
        // Reading until end of file before waitpid keeps a child with more output than the pipe
        // buffer from blocking forever.
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
            output.append(buffer, int(n));
        close(pipeFds[0]);
        waitpid(child, status, 0);
        return output;
    }

    // Replaced in init for every test and row; resetting it deletes the previous folder with its
    // contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestAppType)
#include "tst_apptype.moc"
