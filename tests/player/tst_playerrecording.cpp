// The built player recording into AVI files through the real ffmpeg, and what it
// leaves behind when it cannot.
#include "tests/player/VideoProbe.h"
#include "tests/support/TestInstallation.h"

#include <QtTest>

// Runs the built Velmor.exe as a child process to record AVI files, then checks its stdout, exit
// codes, trace file and output with ffprobe.
class TestPlayerRecording : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void records_data();
    void records();
    void failsWithoutOutput_data();
    void failsWithoutOutput();
    void tracesEveryStart();
    void stopsWhenTerminated();

private:
    // Returns the exit code, -100 if the player is still running after 120 s, or -1 if it crashed.
    // stderr is forwarded to the test's own, so output holds stdout only.
    int runPlayer(const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                  QByteArray *output = nullptr);

    TestInstallation m_installation;
    QString m_layered;
};

void TestPlayerRecording::initTestCase()
{
    QVERIFY(m_installation.isValid());
    // Fails early if the executable is not at VELMOR_BIN_DIR, before any recording test starts.
    QVERIFY(QFile::exists(VELMOR_BIN_DIR "/Velmor.exe"));
    SceneRecipe background;
    background.name = "Aurora";
    background.flags = CScene::FlagBackground;
    SceneRecipe foreground;
    foreground.name = "Rings";
    foreground.flags = CScene::FlagForeground;
    m_installation.writeScene(m_installation.appPath() + "scenes/Aurora.vxc", background);
    m_installation.writeScene(m_installation.appPath() + "scenes/Rings.vxc", foreground);
    // The trailing ';' leaves the third layer field empty, giving a background plus foreground
    // scene.
    m_layered = "[apppath]scenes/Aurora.vxc;[apppath]scenes/Rings.vxc;";
}

int TestPlayerRecording::runPlayer(const QStringList &arguments, const QProcessEnvironment &environment,
                                   QByteArray *output)
{
    QProcess player;
    player.setProcessEnvironment(environment);
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.start(VELMOR_BIN_DIR "/Velmor.exe", arguments);
    if (!player.waitForFinished(120000))
        return -100;
    if (output)
        *output = player.readAllStandardOutput();
    return player.exitStatus() == QProcess::NormalExit ? player.exitCode() : -1;
}

void TestPlayerRecording::records_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("fps");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("frames");

    // The expected frames are seconds times fps: 2 × 10 = 20 and 1 × 12 = 12.
    QTest::newRow("small") << "320" << "180" << "2" << "10" << QSize(320, 180) << 20;
    // Half of an odd playlist size comes with a fraction; the encoder needs even sides.
    QTest::newRow("fractional and odd") << "160.5" << "91" << "1" << "12" << QSize(160, 90) << 12;
}

void TestPlayerRecording::records()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, seconds);
    QFETCH(QString, fps);
    // The file is removed first, so a file left by another row cannot satisfy the probe.
    const QString file = m_installation.root() + "/out.avi";
    QFile::remove(file);

    QByteArray output;
    // The music path does not exist, yet the run must exit with 0 and produce a file with no audio
    // stream.
    QCOMPARE(runPlayer({"-r", file, "--scene", m_layered, "--width", width, "--height", height,
                        "--rectime", seconds, "--recfps", fps, "--music", "/nowhere/music.wav", "--rand"},
                       QProcessEnvironment::systemEnvironment(), &output),
             0);
    // One progress line per frame, from none done to all done.
    QFETCH(int, frames);
    // For 20 frames this expects 21 lines, from "progress 0 20" to "progress 20 20".
    QByteArray expected;
    for (int done = 0; done <= frames; ++done)
        expected += "progress " + QByteArray::number(done) + ' ' + QByteArray::number(frames) + '\n';
    QCOMPARE(output, expected);
    const VideoProbe probe = VideoProbe::of(file);
    QVERIFY(probe.ok);
    QCOMPARE(probe.videoCodec, QStringLiteral("mjpeg"));
    QTEST(QSize(probe.width, probe.height), "size");
    QCOMPARE(probe.frames, frames);
    QCOMPARE(probe.seconds, seconds.toDouble());
    QVERIFY(!probe.hasAudio);
}

// An unreadable playlist must exit with 2. A zero-length recording or no ffmpeg on PATH must exit
// with 1.
void TestPlayerRecording::failsWithoutOutput_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<bool>("withFfmpeg");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("unreadable playlist") << "[userpath]playlists/Nowhere.vxp" << "2" << true << 2;
    QTest::newRow("nothing to record") << m_layered << "0" << true << 1;
    QTest::newRow("no ffmpeg in PATH") << m_layered << "1" << false << 1;
}

void TestPlayerRecording::failsWithoutOutput()
{
    QFETCH(QString, scene);
    QFETCH(QString, seconds);
    QFETCH(bool, withFfmpeg);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Pointing PATH at an empty folder hides ffmpeg from the player.
    QTemporaryDir emptyFolder;
    if (!withFfmpeg)
        environment.insert("PATH", emptyFolder.path());
    const QString file = m_installation.root() + "/failed.avi";
    QFile::remove(file);

    QTEST(runPlayer({"-r", file, "--scene", scene, "--width", "64", "--height", "36", "--rectime", seconds,
                     "--recfps", "5"}, environment),
          "exitCode");
    // No output file may remain, whichever way the run failed.
    QVERIFY(!QFile::exists(file));
}

void TestPlayerRecording::tracesEveryStart()
{
    const QString trace = m_installation.root() + "/trace.jsonl";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each player start appends one JSON line to this file, holding the working directory and the
    // arguments.
    environment.insert("VELMOR_PLAYER_TRACE", trace);
    const QStringList first = {"-r", m_installation.root() + "/t.avi", "--scene", m_layered, "--width", "32",
                               "--height", "18", "--rectime", "1", "--recfps", "2"};
    const QStringList second = {"-r", m_installation.root() + "/t.avi", "--scene", "", "--rectime", "0"};
    QCOMPARE(runPlayer(first, environment), 0);
    // The second run fails with exit code 1, but it must still leave its own trace line.
    QCOMPARE(runPlayer(second, environment), 1);

    QFile file(trace);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Trimming drops the final newline, so split gives exactly one entry per run.
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    const QJsonObject start = QJsonDocument::fromJson(lines.at(0)).object();
    // QProcess sets no working directory here, so the player inherits the test's, and that is what
    // it must report.
    QCOMPARE(start.value("cwd").toString(), QDir::currentPath());
    QCOMPARE(start.value("args").toVariant().toStringList(), first);
    QCOMPARE(QJsonDocument::fromJson(lines.at(1)).object().value("args").toVariant().toStringList(), second);
}

// A termination request in the middle of a recording: the player stops its encoder,
// removes the partial file and ends with an error; nothing writes the file afterwards.
void TestPlayerRecording::stopsWhenTerminated()
{
    const QString file = m_installation.root() + "/stopped.avi";
    QFile::remove(file);
    QProcess player;
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player.start(VELMOR_BIN_DIR "/Velmor.exe", {"-r", file, "--scene", m_layered, "--width", "320", "--height",
                                               "180", "--rectime", "60", "--recfps", "30"});
    QByteArray output;
    // 60 s at 30 fps is 1800 frames, so frame 20 shows that recording is under way.
    // readAllStandardOutput drains the buffer, so each poll appends to output.
    QTRY_VERIFY_WITH_TIMEOUT((output += player.readAllStandardOutput()).contains("progress 20 1800\n"), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() > 0, 60000); // the encoder has written

    player.terminate();
    QVERIFY(player.waitForFinished(10000));
    // A normal exit with code 1 shows that the player handled the request itself rather than being
    // killed.
    QCOMPARE(player.exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.exitCode(), 1);
    output += player.readAllStandardOutput();
    // The last frame of the 1800 must never be reported.
    QVERIFY(!output.contains("progress 1800 1800"));
    // After a short pause the file must still be absent, which catches an encoder that writes
    // late.
    QTest::qWait(500);
    QVERIFY(!QFile::exists(file));
}

QTEST_GUILESS_MAIN(TestPlayerRecording)
#include "tst_playerrecording.moc"
