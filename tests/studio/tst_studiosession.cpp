// The Studio as a process: it starts on a copy of the demo installation, shows its window,
// logs nothing unexpected, and writes the active playlist's selection back when its window
// is closed.
#include "engine/CCfg.h"
#include "engine/CPlaylist.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/XServer.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// Copies the folder tree src into dst.
bool copyTree(const QString &src, const QString &dst)
{
    QDirIterator it(src, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = dst + file.mid(src.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

} // namespace

class TestStudioSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void runsAndStoresTheActivePlaylistAtQuit();
};

void TestStudioSession::runsAndStoresTheActivePlaylistAtQuit()
{
    XServer x;
    QVERIFY2(x.isValid(), "needs an X server (DISPLAY)");
    const QString bin = QStringLiteral(VELMOR_BIN_DIR);
    QVERIFY2(QFileInfo(bin + QStringLiteral("/scenes")).isDir(), "the demo installation is missing");

    TestInstallation t;
    QVERIFY(copyTree(bin + QStringLiteral("/scenes"), t.appPath() + QStringLiteral("scenes")));
    QVERIFY(copyTree(bin + QStringLiteral("/playlists"), t.appPath() + QStringLiteral("playlists")));

    // The active playlist names the user's scene by a path in other letters and a scene that
    // no longer exists; leaving it writes the selection: the id filled in, the lost scene gone.
    SceneRecipe recipe;
    recipe.id = QStringLiteral("mine");
    recipe.name = QStringLiteral("Mine");
    recipe.flags = 1;
    const QString mine = t.writeScene(QStringLiteral("[userpath]scenes/Mine.vxc"), recipe);
    CPlaylist work;
    auto *known = new CPlaylistEntry;
    known->file = mine.toUpper();
    auto *lost = new CPlaylistEntry;
    lost->id = QStringLiteral("lost");
    lost->file = QStringLiteral("/nowhere/Lost.vxc");
    work.m_background = {known, lost};
    const QString workPath = t.userPath() + QStringLiteral("playlists/Work.vxp");
    QDir().mkpath(t.userPath() + QStringLiteral("playlists"));
    QVERIFY(work.Save(workPath));
    CCfg cfg;
    cfg.playlistToRun = workPath;
    QVERIFY(cfg.Save(t.userPath() + QStringLiteral("config.json")));

    QProcess studio;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("VELMOR_NO_DIALOGS"), QStringLiteral("1"));
    studio.setProcessEnvironment(env);
    studio.setWorkingDirectory(bin);
    studio.start(bin + QStringLiteral("/Velmor.Studio"), QStringList());
    QVERIFY(studio.waitForStarted());

    QElapsedTimer timer;
    timer.start();
    QList<xcb_window_t> windows;
    while (windows.isEmpty() && studio.state() == QProcess::Running && timer.elapsed() < 60000) {
        QTest::qWait(100);
        windows = x.mappedWindowsOf(studio.processId());
    }
    QVERIFY2(!windows.isEmpty(), studio.readAllStandardError().constData());
    QTest::qWait(500);
    for (xcb_window_t window : windows)
        x.askToClose(window);
    QVERIFY(studio.waitForFinished(30000));
    QCOMPARE(studio.exitStatus(), QProcess::NormalExit);
    QCOMPARE(studio.exitCode(), 0);

    // Nothing unexpected on standard error or in the log.
    const QList<QByteArray> errors = studio.readAllStandardError().split('\n');
    for (const QByteArray &line : errors) {
        if (line.trimmed().isEmpty() || line.contains("XDG_RUNTIME_DIR"))
            continue;
        QFAIL(qPrintable(QStringLiteral("unexpected output: ") + QString::fromLocal8Bit(line)));
    }
    QFile log(t.userPath() + QStringLiteral("logstudio.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray logText = log.readAll();
    QVERIFY(logText.contains("Starting Velmor Studio v2.5.1.3"));
    QVERIFY2(!logText.contains("!ERROR!"), logText.constData());

    CPlaylist stored;
    QVERIFY(stored.Load(workPath));
    QCOMPARE(stored.m_background.size(), 1);
    QCOMPARE(stored.m_background.first()->id, QStringLiteral("mine"));
    QCOMPARE(stored.m_background.first()->file.toLower(), mine.toLower());
}

QTEST_GUILESS_MAIN(TestStudioSession)
#include "tst_studiosession.moc"
