// Velmor.Studio as a process, run offscreen in temporary installations with QML
// bundles built here: start-up, the QML host's checks, the configuration check and
// the quit hook.

#include "tests/support/TestInstallation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Each test function gets a fresh installation from init and runs the real executable as a child
// process with the offscreen platform and VELMOR_APP_PATH and VELMOR_USER_PATH pointing into it.
// Before a run, the test builds a QML bundle with rcc, places it in the working folder or beside a
// copied executable, and may also add loose Main.qml files, scenes or stale temporaries. The QML
// window from reportingWindow prints one REPORT line to standard error and quits. The tests then
// check the exit status, standard error, the user folder's log file and config.json.
const char *const FatalMessage = "Error: Root item has to be a Window.";
// Expected at the end of the first log line, after the time stamp, and still present when start-up
// stops early.
const char *const Banner = "-------------------------- Starting Velmor Studio v2.5.1.3 --------------------------";

// A window that reports what start-up made of it, then quits through the QML engine.
QByteArray reportingWindow(const QByteArray &label, const QString &thumbnailId = QString())
{
    // With a thumbnail id, a real asynchronous Image loaded from the vxscene provider; otherwise
    // an Item whose status is 1 (Image.Ready), so the timer reports on its first tick and the
    // thumbnail reads 0x0.
    QByteArray image;
    if (!thumbnailId.isEmpty())
        image = "    Image { id: thumb; asynchronous: true; source: \"image://vxscene/"
                + thumbnailId.toUtf8() + "\" }\n";
    else
        image = "    Item { id: thumb; property int status: 1 }\n";
    // The timer waits every 20 ms while the image is Loading, for at most 500 ticks (about 10 s).
    // It then logs a single REPORT line and calls Qt.quit, so the process ends with code 0 and
    // runStudio finds the line on standard error.
    return "import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
           "Window {\n    id: win\n" + image +
           "    Timer {\n        interval: 20; repeat: true; running: true\n"
           "        property int ticks: 0\n"
           "        onTriggered: {\n"
           "            if (thumb.status === Image.Loading && ++ticks < 500) return;\n"
           "            console.log('REPORT " + label + " title=' + win.title + ' visibility=' + win.visibility\n"
           "                        + ' thumb=' + thumb.implicitWidth + 'x' + thumb.implicitHeight);\n"
           "            Qt.quit();\n"
           "        }\n    }\n}\n";
}

// Parent folders are made first so that deep paths such as "<dir>/qrc:/qml/Main.qml" can be
// written. The mkpath result is ignored because a missing folder shows up when open fails; a short
// write also returns false.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that is missing or unreadable reads as empty bytes.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "<dir>/Velmor.Studio.rcc" holding qml/Main.qml, as the real bundle does.
bool writeBundle(const QString &dir, const QByteArray &mainQml)
{
    // The sources go to bundle-src inside dir, and the qrc uses prefix "/", so the bundle holds
    // :/qml/Main.qml.
    const QString src = dir + "/bundle-src";
    if (!writeFile(src + "/qml/Main.qml", mainQml)
        || !writeFile(src + "/bundle.qrc", "<RCC><qresource prefix=\"/\"><file>qml/Main.qml</file></qresource></RCC>"))
        return false;
    // -binary makes a standalone resource file. The result is true only when the rcc tool given by
    // the build exits with 0.
    return QProcess::execute(VELMOR_RCC, {"-binary", src + "/bundle.qrc", "-o", dir + "/Velmor.Studio.rcc"}) == 0;
}

// The defaults, -1 and CrashExit, are left as they are when a run times out, so that run fails
// every status check.
struct Run
{
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString err;
};

} // namespace

class TestStudioProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensTitledMaximizedWindowAndSavesAtQuit();
    void rootThatIsNoWindowStopsTheProgram_data();
    void rootThatIsNoWindowStopsTheProgram();
    void unreadableConfigurationStopsWithMessage();
    void mainFileLookupPrefersFolderAboveExecutable_data();
    void mainFileLookupPrefersFolderAboveExecutable();
    void bundleFromWorkingFolderElseBesideProgram_data();
    void bundleFromWorkingFolderElseBesideProgram();
    void startUpRemovesTemporariesOfInterruptedSaves();

private:
    // By default this runs the build's own executable in m_work.
    Run runStudio(const QString &program = QStringLiteral(VELMOR_BIN_DIR "/Velmor.Studio"),
                  const QString &workingFolder = QString());
    QString copyStudio(const QString &bin) const;
    // Paths are formed by appending file names directly to m_user and m_app.
    QString logText() const { return QString::fromLocal8Bit(readFile(m_user + "logstudio.txt")); }

    TestInstallation *m_inst = nullptr;
    // m_work is the default working folder of the child. m_app and m_user are passed to it as its
    // application and user paths.
    QString m_work, m_app, m_user;
};

void TestStudioProcess::init()
{
    // Each function and each data row gets a new installation, so nothing one case writes can
    // reach the next; cleanup deletes it.
    m_inst = new TestInstallation;
    QVERIFY(m_inst->isValid());
    m_work = m_inst->root() + "/work";
    m_app = m_inst->appPath();
    m_user = m_inst->userPath();
    QVERIFY(QDir().mkpath(m_work));
}

void TestStudioProcess::cleanup()
{
    delete m_inst;
    m_inst = nullptr;
}

Run TestStudioProcess::runStudio(const QString &program, const QString &workingFolder)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("VELMOR_NO_DIALOGS"); // offscreen alone sends the box to standard error
    env.insert("VELMOR_APP_PATH", m_app);
    env.insert("VELMOR_USER_PATH", m_user);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingFolder.isEmpty() ? m_work : workingFolder);
    process.start(program, QStringList());
    Run run;
    // Waits at most 60 s. On a timeout the child is killed and reaped, and whatever it wrote to
    // standard error so far is kept for the failure message.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = "timed out: " + QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }
    run.exitCode = process.exitCode();
    run.status = process.exitStatus();
    // Only standard error is read, because both console.log and the fatal messages arrive there.
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

void TestStudioProcess::opensTitledMaximizedWindowAndSavesAtQuit()
{
    SceneRecipe recipe;
    // A 96x64 thumbnail lets the REPORT line prove that the provider served this scene's image.
    recipe.thumbnailSize = QSize(96, 64);
    const QString scene = m_inst->writeScene(m_work + "/Forest.vxc", recipe);
    QVERIFY(QFile::exists(scene));
    // The thumbnail id is the scene path plus "#thumbnail.jpg".
    QVERIFY(writeBundle(m_work, reportingWindow("window", scene + "#thumbnail.jpg")));

    const Run run = runStudio();
    QVERIFY2(run.status == QProcess::NormalExit && run.exitCode == 0, qPrintable(run.err));
    // visibility=4 is QWindow::Maximized; thumb=96x64 matches the recipe's size.
    QVERIFY2(run.err.contains("REPORT window title=Velmor v2.5.1 visibility=4 thumb=96x64"), qPrintable(run.err));

    // The banner is the run's first log line, stamped with the local time.
    const QStringList lines = logText().split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    // The time stamp has the form "yyyy-MM-dd hh:mm:ss.zzz: ".
    QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}: ").match(lines.first()).hasMatch(),
             qPrintable(lines.first()));
    QVERIFY(lines.first().endsWith(Banner));

    // The quit hook saved the configuration, with the default playlist to run filled in.
    const QJsonObject cfg = QJsonDocument::fromJson(readFile(m_user + "config.json")).object();
    // The default playlist path is the application path plus playlists/Default.vxp.
    QCOMPARE(cfg.value("playlistToRun").toString(), m_app + "playlists/Default.vxp");
}

void TestStudioProcess::rootThatIsNoWindowStopsTheProgram_data()
{
    QTest::addColumn<QByteArray>("mainQml");
    // Both rows, a valid Item root and a syntax error, must end in the same fatal message.
    QTest::newRow("Item root") << QByteArray("import QtQuick 2.15\nItem { width: 10 }\n");
    QTest::newRow("QML error") << QByteArray("import QtQuick 2.15\nItem { width: }\n");
}

void TestStudioProcess::rootThatIsNoWindowStopsTheProgram()
{
    QFETCH(QByteArray, mainQml);
    // The working folder's faulty bundle wins over the valid one next to the executable.
    QVERIFY(QFile::exists(VELMOR_BIN_DIR "/Velmor.Studio.rcc"));
    QVERIFY(writeBundle(m_work, mainQml));

    const Run run = runStudio();
    // A normal exit with a nonzero code means the program stopped itself rather than crashing.
    QCOMPARE(run.status, QProcess::NormalExit);
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.err.contains(FatalMessage), qPrintable(run.err));
    QVERIFY2(!run.err.contains("signal"), qPrintable(run.err)); // no crash report
    QVERIFY(logText().contains(Banner)); // queued log lines still written
}

void TestStudioProcess::unreadableConfigurationStopsWithMessage()
{
    QVERIFY(writeBundle(m_work, reportingWindow("window")));
    // The JSON is cut short, so it cannot be parsed.
    const QByteArray corrupt = "{ \"minSceneTime\": 20, ";
    QVERIFY(writeFile(m_user + "config.json", corrupt));

    const Run run = runStudio();
    QCOMPARE(run.status, QProcess::NormalExit);
    // The program still exits with 0.
    QCOMPARE(run.exitCode, 0);
    // Compared as a whole line after splitting, not as a substring.
    QVERIFY2(run.err.split('\n').contains("Failed to init config: Failed to init config"), qPrintable(run.err));
    QVERIFY2(!run.err.contains("REPORT"), qPrintable(run.err)); // no window
    // The quit hook leaves the unreadable file exactly as it was.
    QCOMPARE(readFile(m_user + "config.json"), corrupt);
    // Exactly one newline means the banner is the only log line.
    QCOMPARE(logText().count('\n'), 1);
    QVERIFY(logText().contains(Banner));
}

void TestStudioProcess::mainFileLookupPrefersFolderAboveExecutable_data()
{
    QTest::addColumn<bool>("above");  // <exe dir>/../qrc:/qml/Main.qml
    QTest::addColumn<bool>("beside"); // <exe dir>/qrc:/qml/Main.qml
    // Whether the qt link made by copyStudio is kept.
    QTest::addColumn<bool>("qtFolder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("above beats beside") << true << true << true << "above";
    QTest::newRow("beside") << false << true << true << "beside";
    QTest::newRow("neither: the bundle") << false << false << true << "bundle";
    // Modules are looked up only in qt/ next to the executable, not in Qt's own folders.
    QTest::newRow("no qt folder: QtQuick not found") << false << false << false << "";
}

void TestStudioProcess::mainFileLookupPrefersFolderAboveExecutable()
{
    QFETCH(bool, above);
    QFETCH(bool, beside);
    QFETCH(bool, qtFolder);
    QFETCH(QString, expected);

    // bin sits under install, so "above" the executable means install itself.
    const QString install = m_inst->root() + "/install";
    const QString bin = install + "/bin";
    QVERIFY(!copyStudio(bin).isEmpty());
    // This removes the link, not the build's qt folder it points to.
    if (!qtFolder)
        QVERIFY(QFile::remove(bin + "/qt"));
    if (above)
        QVERIFY(writeFile(install + "/qrc:/qml/Main.qml", reportingWindow("above")));
    if (beside)
        QVERIFY(writeFile(bin + "/qrc:/qml/Main.qml", reportingWindow("beside")));
    // A bundle is always in the working folder, so the loose files must win over it.
    QVERIFY(writeBundle(m_work, reportingWindow("bundle")));

    const Run run = runStudio(bin + "/Velmor.Studio");
    // Without qt/, the QtQuick import fails and the QML host reports the same fatal message.
    if (expected.isEmpty()) {
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(FatalMessage), qPrintable(run.err));
        return;
    }
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains("REPORT " + expected + " title=Velmor v2.5.1"), qPrintable(run.err));
}

// A copy of the program in bin, with the QML modules linked beside it and no bundle.
QString TestStudioProcess::copyStudio(const QString &bin) const
{
    // QFile::copy does not overwrite an existing file, so each row relies on a fresh installation.
    // Any failure returns an empty string.
    if (!QDir().mkpath(bin) || !QFile::copy(VELMOR_BIN_DIR "/Velmor.Studio", bin + "/Velmor.Studio")
        || !QFile::link(VELMOR_BIN_DIR "/qt", bin + "/qt"))
        return QString();
    return bin + "/Velmor.Studio";
}

void TestStudioProcess::bundleFromWorkingFolderElseBesideProgram_data()
{
    QTest::addColumn<bool>("workBundle");   // a bundle in the working folder
    QTest::addColumn<bool>("besideBundle"); // a bundle next to the program
    QTest::addColumn<bool>("fromRoot");     // started in "/" rather than the work folder
    QTest::addColumn<bool>("throughLink");  // started through a link in another folder
    QTest::addColumn<QString>("expected");  // the bundle whose window opens; empty: none
    QTest::newRow("working folder wins") << true << true << false << false << "work";
    QTest::newRow("from / : beside the program") << false << true << true << false << "beside";
    QTest::newRow("launcher link from / : beside the real program") << false << true << true << true << "beside";
    QTest::newRow("no bundle anywhere") << false << false << true << false << "";
}

void TestStudioProcess::bundleFromWorkingFolderElseBesideProgram()
{
    QFETCH(bool, workBundle);
    QFETCH(bool, besideBundle);
    QFETCH(bool, fromRoot);
    QFETCH(bool, throughLink);
    QFETCH(QString, expected);

    // The copy sits in install/lib so that a launcher in install/bin can point to it through
    // ../lib.
    const QString bin = m_inst->root() + "/install/lib";
    QString program = copyStudio(bin);
    QVERIFY(!program.isEmpty());
    if (besideBundle)
        QVERIFY(writeBundle(bin, reportingWindow("beside")));
    if (workBundle)
        QVERIFY(writeBundle(m_work, reportingWindow("work")));
    if (throughLink) {
        const QString launcher = m_inst->root() + "/install/bin/velmor-studio";
        QVERIFY(QDir().mkpath(QFileInfo(launcher).path()));
        // The link target is relative and resolved from the link's folder. The program must find
        // the bundle beside the real file, where nothing sits beside the link.
        QVERIFY(QFile::link("../lib/Velmor.Studio", launcher));
        program = launcher;
    }

    // Started from "/", no bundle is in the working folder, so only the lookup beside the program
    // can succeed.
    const Run run = runStudio(program, fromRoot ? QStringLiteral("/") : m_work);
    if (expected.isEmpty()) {
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(FatalMessage), qPrintable(run.err));
        QVERIFY2(!run.err.contains("signal"), qPrintable(run.err)); // no crash report
        QVERIFY(logText().contains(Banner)); // queued log lines still written
        return;
    }
    QVERIFY2(run.status == QProcess::NormalExit && run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.err.contains("REPORT " + expected + " title=Velmor v2.5.1"), qPrintable(run.err));
}

// A save killed before it commits leaves "<file>.<six letters>" beside its file. The next
// start removes exactly those of the files the programs save, in the folders they save
// into, when they are older than the run; every look-alike stays.
void TestStudioProcess::startUpRemovesTemporariesOfInterruptedSaves()
{
    // One hour in the past is older than the run. One hour ahead is newer than the run's start, so
    // that file counts as belonging to a save still running.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    const QDateTime during = QDateTime::currentDateTime().addSecs(3600); // a save running now
    const struct
    {
        QString path;
        QDateTime modified;
        bool removed;
    } files[] = {
        {m_user + "config.json.GAgfqU", old, true},
        {m_user + "playlists/A.vxp.GAgfqU", old, true},
        {m_user + "playlists/Loud.VXP.zzZZzz", old, true},
        {m_user + "scenes/Imported/Pack/Forest.vxc.QwErTy", old, true},
        {m_app + "scenes/Nature/Lake.vxc.AbCdEf", old, true},
        {m_user + "config.json.HbChDe", during, false},
        {m_user + "playlists/A.vxp.GAgfq1", old, false},
        {m_user + "playlists/A.vxp.GAgfqUx", old, false},
        {m_user + "playlists/A.vxp.GAgfq", old, false},
        {m_user + "playlists/A.vxp.GA-fqU", old, false},
        {m_user + "playlists/.vxp.GAgfqU.", old, false},
        {m_user + "playlists/notes.txt.GAgfqU", old, false},
        {m_user + "playlists/Old/B.vxp.GAgfqU", old, false}, // playlists: no subfolders
        {m_user + "settings.json.GAgfqU", old, false},
        {m_user + "scenes/Forest.vxc.bak", old, false},
        {m_user + "scenes/Forest.vxc.backup", old, false}, // six letters, but written like a word
        {m_user + "scenes/Forest.vxc.BACKUP", old, false},
        {m_user + "scenes/Forest.vxc.Backup", old, false},
        {m_user + "scenes/A.vxp.GAgfqU", old, false},
        {m_app + "playlists/Default.vxp.GAgfqU", old, false}, // never written
    };
    // Every file gets content and then a modification time; setFileTime needs an open handle.
    for (const auto &file : files) {
        QVERIFY(writeFile(file.path, "content"));
        QFile handle(file.path);
        QVERIFY(handle.open(QIODevice::ReadWrite) && handle.setFileTime(file.modified, QFileDevice::FileModificationTime));
    }
    // A link is never a save's temporary, whatever its name.
    QVERIFY(writeFile(m_work + "/target.txt", "linked"));
    // The link's name matches the pattern, but it points outside the user folder to a file whose
    // content is checked afterwards.
    QVERIFY(QFile::link(m_work + "/target.txt", m_user + "playlists/Link.vxp.LnKlNk"));
    QVERIFY(writeBundle(m_work, reportingWindow("window")));

    const Run run = runStudio();
    QVERIFY2(run.status == QProcess::NormalExit && run.exitCode == 0, qPrintable(run.err));
    for (const auto &file : files)
        QVERIFY2(QFileInfo::exists(file.path) != file.removed, qPrintable(file.path));
    QVERIFY(QFileInfo(m_user + "playlists/Link.vxp.LnKlNk").isSymLink());
    QCOMPARE(readFile(m_work + "/target.txt"), QByteArray("linked"));
    // Each removal is logged with its full path.
    QVERIFY2(logText().contains("Removed " + m_user + "playlists/A.vxp.GAgfqU, left behind by an interrupted save"),
             qPrintable(logText()));
}

// A QCoreApplication is enough because the windows open in the child processes.
QTEST_GUILESS_MAIN(TestStudioProcess)
#include "tst_studioprocess.moc"
