// Which file runs when the programs start "Velmor.exe" (or another bare name).

#include "shell/CChildProgram.h"
#include "tests/support/ShellScript.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A program that says which copy it is, then exits with code 3.
bool writeProgram(const QString &path, const QByteArray &label)
{
    // Creates the folder first, so nested targets such as path/tools/ffmpeg can be written.
    QDir().mkpath(QFileInfo(path).path());
    // The script prints its label on standard output and its arguments on standard error. It
    // writes its working folder to a file named after itself plus ".cwd", then exits with 3, the
    // code the tests check.
    return writeShellScript(path, "echo " + label + "\necho \"$@\" >&2\npwd > \"$0.cwd\"\nexit 3\n");
}

} // namespace

class TestChildProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void runsTheRightCopy_data();
    void runsTheRightCopy();
    void otherProgramsComeFromPathOrAsConfigured();
    void startDetachedRunsInTheGivenFolder();

private:
    // Fresh for each test function and data row, since QTest runs init and cleanup around every
    // one; deleting it removes the files.
    QTemporaryDir *m_dir = nullptr;
    QByteArray m_oldPath, m_oldApp;
    QString m_app, m_work, m_pathDir;
};

void TestChildProgram::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_app = m_dir->filePath("app");
    m_work = m_dir->filePath("work");
    m_pathDir = m_dir->filePath("path");
    for (const QString &dir : {m_app, m_work, m_pathDir})
        QVERIFY(QDir().mkpath(dir));
    m_oldPath = qgetenv("PATH");
    // Old values are saved for cleanup; VELMOR_APP_PATH then names the app folder, with a trailing
    // slash, as the installation folder.
    m_oldApp = qgetenv("VELMOR_APP_PATH");
    qputenv("VELMOR_APP_PATH", QFile::encodeName(m_app + "/"));
}

void TestChildProgram::cleanup()
{
    // Restoring here keeps one row's PATH from leaking into the next.
    qputenv("PATH", m_oldPath);
    qputenv("VELMOR_APP_PATH", m_oldApp);
    delete m_dir;
    m_dir = nullptr;
}

void TestChildProgram::runsTheRightCopy_data()
{
    QTest::addColumn<bool>("inApp");
    QTest::addColumn<bool>("inWork");
    QTest::addColumn<bool>("inPath");
    QTest::addColumn<QString>("pathList"); // "P" stands for the PATH folder
    QTest::addColumn<QString>("expected"); // label printed, empty: nothing started

    // The installation folder is searched first and PATH second; the working folder never is, not
    // even through "." or an empty PATH entry.
    QTest::newRow("installation folder only") << true << false << false << "P" << "app";
    QTest::newRow("installation folder beats working folder") << true << true << false << "P" << "app";
    QTest::newRow("installation folder beats PATH") << true << false << true << "P" << "app";
    QTest::newRow("PATH when not installed") << false << true << true << "P" << "path";
    QTest::newRow("working folder alone is never run") << false << true << false << "P" << "";
    QTest::newRow("dot in PATH does not reach working folder") << false << true << false << ".:P" << "";
    QTest::newRow("empty PATH entry does not reach working folder") << false << true << false << ":P:" << "";
    QTest::newRow("nowhere") << false << false << false << "P" << "";
}

void TestChildProgram::runsTheRightCopy()
{
    QFETCH(bool, inApp);
    QFETCH(bool, inWork);
    QFETCH(bool, inPath);
    QFETCH(QString, pathList);
    QFETCH(QString, expected);

    if (inApp)
        QVERIFY(writeProgram(m_app + "/Velmor.exe", "app"));
    if (inWork)
        QVERIFY(writeProgram(m_work + "/Velmor.exe", "work"));
    if (inPath)
        QVERIFY(writeProgram(m_pathDir + "/Velmor.exe", "path"));
    // Replaces "P" with the PATH folder, so ":P:" becomes an empty entry, the folder and another
    // empty entry.
    qputenv("PATH", QFile::encodeName(pathList.replace("P", m_pathDir)));

    QByteArray output;
    const int code = CChildProgram::execute("Velmor.exe", {"-s", "--scene", "a b.vxc"}, m_work, &output);
    if (expected.isEmpty()) {
        // When nothing is found, execute returns -2, programFile is empty and startDetached fails.
        QCOMPARE(code, -2);
        QVERIFY(CChildProgram::programFile("Velmor.exe").isEmpty());
        QVERIFY(!CChildProgram::startDetached("Velmor.exe", {}, m_work));
        return;
    }
    QCOMPARE(code, 3);
    // Standard output and error merged; arguments passed one by one.
    QCOMPARE(output, expected.toLatin1() + "\n-s --scene a b.vxc\n");
    // The resolved file lies in the folder of the copy that ran.
    QCOMPARE(QFileInfo(CChildProgram::programFile("Velmor.exe")).path(),
             expected == "app" ? m_app : m_pathDir);
}

void TestChildProgram::otherProgramsComeFromPathOrAsConfigured()
{
    // A bare ffmpeg comes from PATH only; the installation folder is the player's.
    QVERIFY(writeProgram(m_app + "/ffmpeg", "app"));
    QVERIFY(writeProgram(m_pathDir + "/ffmpeg", "path"));
    qputenv("PATH", QFile::encodeName(m_pathDir));
    QCOMPARE(CChildProgram::programFile("ffmpeg"), m_pathDir + "/ffmpeg");

    // A path (such as a configured ffmpeg) is not looked up anywhere else.
    QVERIFY(writeProgram(m_pathDir + "/tools/ffmpeg", "configured"));
    const QString configured = m_pathDir + "/tools/ffmpeg";
    // A name with a folder part resolves to itself.
    QCOMPARE(CChildProgram::programFile(configured), configured);
    QByteArray output;
    QCOMPARE(CChildProgram::execute(configured, {}, QString(), &output), 3);
    QVERIFY(output.startsWith("configured\n"));
    // A missing file given as a path gives -2, as a bare name that is not found does.
    QCOMPARE(CChildProgram::execute(m_pathDir + "/missing", {}, QString(), &output), -2);
}

void TestChildProgram::startDetachedRunsInTheGivenFolder()
{
    QVERIFY(writeProgram(m_app + "/Velmor.exe", "app"));
    QVERIFY(CChildProgram::startDetached("Velmor.exe", {"-f"}, m_work));
    QFile cwd(m_app + "/Velmor.exe.cwd");
    // Polls because the detached process writes the file in its own time; a size above zero shows
    // pwd has written.
    QTRY_VERIFY(cwd.exists() && cwd.size() > 0);
    QVERIFY(cwd.open(QIODevice::ReadOnly));
    // Compared with the canonical path of the working folder.
    QCOMPARE(QString::fromLocal8Bit(cwd.readAll()).trimmed(), QDir(m_work).canonicalPath());
}

QTEST_GUILESS_MAIN(TestChildProgram)
#include "tst_childprogram.moc"
