// Opening the recorded video and its folder with the desktop's handlers. On Linux the
// desktop services run xdg-open; a fake one first in PATH records what it is given.
#include "tests/studio/RecordingFixture.h"
#include "tests/support/ShellScript.h"

#include <QtTest>

// Checks that viewing the recorded video and opening its folder hand the right file URLs to
// xdg-open, in call order. initTestCase puts a script named xdg-open at the front of PATH; it
// appends its first argument to a trace file, one line per call. init empties the trace before
// each case, so opened returns only that case's calls. With no active playlist, neither call may
// hand over anything.
class TestVideoOpen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void opens_data();
    void opens();
    void nothingWithoutActivePlaylist();

private:
    QStringList opened() const;

    std::unique_ptr<RecordingFixture> m_fixture;
    QString m_trace;
};

void TestVideoOpen::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("the desktop services need an X server (scripts/test.sh runs the tests under Xvfb)");
    m_fixture = std::make_unique<RecordingFixture>();
    const QString bin = m_fixture->installation.root() + "/bin";
    QVERIFY(QDir().mkpath(bin));
    m_trace = m_fixture->installation.root() + "/opened.txt";
    // The trace path is single-quoted inside the script and $1 is double-quoted, so each URL is
    // written as one line even if the path holds spaces.
    QVERIFY(writeShellScript(bin + "/xdg-open", "echo \"$1\" >> '" + m_trace.toUtf8() + "'\n"));
    qputenv("PATH", bin.toLocal8Bit() + ':' + qgetenv("PATH"));
    // A desktop of its own would open files through its own tools instead.
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("KDE_FULL_SESSION");
    qunsetenv("GNOME_DESKTOP_SESSION_ID");
    qunsetenv("DESKTOP_SESSION");
}

void TestVideoOpen::init()
{
    QFile::remove(m_trace);
}

QStringList TestVideoOpen::opened() const
{
    QFile file(m_trace);
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    // SkipEmptyParts drops the empty piece after the final newline, so two calls give exactly two
    // entries; no trace file gives an empty list.
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

void TestVideoOpen::opens_data()
{
    QTest::addColumn<QString>("playlist");
    QTest::addColumn<QString>("recordOutputFile");
    QTest::addColumn<QString>("video");  // {folder}: the playlist folder
    QTest::addColumn<QString>("folder");

    QTest::newRow("default") << "My.Show" << "" << "{folder}/My.avi" << "{folder}";
    // The space in this name checks encoding: FullyEncoded turns it into %20 in both the expected
    // and the traced URL.
    QTest::newRow("relative") << "Show" << "clips/out file.avi" << "{folder}/clips/out file.avi" << "{folder}/clips";
}

void TestVideoOpen::opens()
{
    QFETCH(QString, playlist);
    QFETCH(QString, recordOutputFile);
    QFETCH(QString, video);
    QFETCH(QString, folder);
    const auto url = [this](QString path) {
        return QUrl::fromLocalFile(path.replace("{folder}", m_fixture->playlistFolder())).toString(QUrl::FullyEncoded);
    };
    CPlaylistViewModel *model = m_fixture->timelinePlaylist(playlist, {1});
    model->setRecordOutputFile(recordOutputFile);
    m_fixture->main->setActivePlaylist(model);

    m_fixture->main->viewVideo();
    // Each check polls, since the handler writes the trace in its own time; the second check also
    // needs the video's URL to stay first.
    QTRY_COMPARE(opened(), QStringList{url(video)});
    m_fixture->main->openVideoFolder();
    QTRY_COMPARE(opened(), QStringList({url(video), url(folder)}));
}

void TestVideoOpen::nothingWithoutActivePlaylist()
{
    m_fixture->main->setActivePlaylist(nullptr);
    m_fixture->main->viewVideo();
    m_fixture->main->openVideoFolder();
    QTest::qWait(300);
    QCOMPARE(opened(), QStringList());
}

QTEST_MAIN(TestVideoOpen)
#include "tst_videoopen.moc"
