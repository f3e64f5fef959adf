// Video recording: the argument lists of the two passes, where the video goes, and
// whole recordings with the real stand-in player and the real ffmpeg, also when
// something fails.
#include "tests/player/VideoProbe.h"
#include "tests/studio/RecordingFixture.h"
#include "tests/support/ShellScript.h"

#include "studio/CVideoRecording.h"

#include <QtTest>

// Tests the helpers of CVideoRecording that build the player and ffmpeg argument lists and name
// the output and render files, then whole recordings through the main view model's recordVideo.
// Whole recordings are judged by the log lines written after a mark taken just before the call, by
// the recordingFinished and notice signals, and by the files left behind, probed as video.
// initTestCase copies the real player into the app folder and makes six seconds of sine tone with
// ffmpeg to use as music. init resets the ffmpeg command and randomising before each case;
// installPlayer swaps the player file per case.
class TestVideoRecording : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void arguments_data();
    void arguments();
    void outputFile_data();
    void outputFile();

    void recordsWithMusic();
    void failingFfmpeg_data();
    void failingFfmpeg();
    void ffmpegNeverWaitsForInput();
    void playerFails_data();
    void playerFails();
    void nothingWithoutActivePlaylist();
    void result_data();
    void result();
    void canRecordFollowsTheTimeline();

private:
    QString script(const QString &name, const QString &body) const;
    // Returns the log lines written after mark, the line count taken when a case began, so earlier
    // cases' lines never count.
    QStringList logSince(int mark) const { return m_fixture->logLines().mid(mark); }
    CPlaylistViewModel *activeRecording(const QString &name);
    void installPlayer(const QString &kind);

    std::unique_ptr<RecordingFixture> m_fixture;
    QString m_music;
};

void TestVideoRecording::initTestCase()
{
    m_fixture = std::make_unique<RecordingFixture>();
    // The real player, found in [apppath] as in an installation.
    const QString player = m_fixture->installation.appPath() + "Velmor.exe";
    QVERIFY(QFile::copy(VELMOR_BIN_DIR "/Velmor.exe", player));
    // Adds the owner's execute bit so the copied file can be started as a program.
    QVERIFY(QFile::setPermissions(player, QFile::permissions(player) | QFileDevice::ExeOwner));

    m_music = m_fixture->installation.root() + "/music.wav";
    // lavfi's sine source writes a 440 Hz tone lasting six seconds, longer than any timeline here,
    // so ffmpeg's -t decides the audio length (3 s in recordsWithMusic).
    QCOMPARE(QProcess::execute("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=6",
                                          m_music}),
             0);
}

void TestVideoRecording::init()
{
    // Cases that call setFFmpegPath point ffmpeg at a script; this puts the plain command back,
    // and no randomising keeps --rand out of the logged player lists.
    gApp->m_cfg->ffmpegPath = "ffmpeg";
    m_fixture->main->setRandomizeScenes(false);
}

QString TestVideoRecording::script(const QString &name, const QString &body) const
{
    const QString path = m_fixture->installation.root() + '/' + name;
    // Writes the body as a shell script under the test root and returns its path, or an empty
    // string if writing failed.
    return writeShellScript(path, body.toUtf8() + '\n') ? path : QString();
}

// A small timeline playlist (1 + 2 units, 320 × 180 at 10 frames per second), active.
CPlaylistViewModel *TestVideoRecording::activeRecording(const QString &name)
{
    CPlaylistViewModel *playlist = m_fixture->timelinePlaylist(name, {1, 2});
    playlist->setRecordWidth(320);
    playlist->setRecordHeight(180);
    playlist->setRecordFPS(10);
    m_fixture->main->setActivePlaylist(playlist);
    return playlist;
}

void TestVideoRecording::arguments_data()
{
    QTest::addColumn<bool>("final");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("scale");
    QTest::addColumn<QString>("music");
    QTest::addColumn<bool>("randomize");
    QTest::addColumn<QStringList>("playerTail"); // after "-r {tmp} --scene {playlist}"
    QTest::addColumn<QStringList>("ffmpeg");

    const QStringList plainFfmpeg = {"-i", "{tmp}", "-c:v", "copy", "{out}"};
    // A preview halves the size, so 1920 × 1080 becomes 960 × 540; --rectime 25 is the sum of the
    // durations 10 + 15, and 30 comes from the playlist as made, since arguments sets no rate.
    QTest::newRow("preview") << false << 1920 << 1080 << 1.0f << "" << false
                             << QStringList{"--width", "960", "--height", "540", "--rectime", "25", "--recfps", "30"}
                             << plainFfmpeg;
    QTest::newRow("final") << true << 1920 << 1080 << 1.0f << "" << false
                           << QStringList{"--width", "1920", "--height", "1080", "--rectime", "25", "--recfps", "30"}
                           << plainFfmpeg;
    // Halving an odd size is not rounded: 1281 / 2 gives 640.5, so the player receives a
    // fractional width.
    QTest::newRow("preview of an odd size") << false << 1281 << 721 << 1.0f << "" << false
                                            << QStringList{"--width", "640.5", "--height", "360.5", "--rectime",
                                                           "25", "--recfps", "30"}
                                            << plainFfmpeg;
    // --rttscale appears only for a preview with a scale other than 1; the final row at scale 2
    // drops it.
    QTest::newRow("preview, scale 2") << false << 1920 << 1080 << 2.0f << "" << false
                                      << QStringList{"--width", "960", "--height", "540", "--rectime", "25",
                                                     "--recfps", "30", "--rttscale", "2"}
                                      << plainFfmpeg;
    QTest::newRow("final, scale 2") << true << 1920 << 1080 << 2.0f << "" << false
                                    << QStringList{"--width", "1920", "--height", "1080", "--rectime", "25",
                                                   "--recfps", "30"}
                                    << plainFfmpeg;
    // With music, the player gets --music, and ffmpeg takes the render and the music as two inputs
    // and copies both streams; -t 25 before the music input cuts it to the timeline's 25 seconds.
    QTest::newRow("music") << true << 1920 << 1080 << 1.0f << "/m/song.mp3" << false
                           << QStringList{"--width", "1920", "--height", "1080", "--rectime", "25", "--recfps", "30",
                                          "--music", "/m/song.mp3"}
                           << QStringList{"-i", "{tmp}", "-t", "25", "-i", "/m/song.mp3", "-c:v", "copy", "-c:a",
                                          "copy", "{out}"};
    // The option order is size, time, rate, --rttscale, --music, then --rand last; 1.5 is printed
    // with no trailing zeros.
    QTest::newRow("everything") << false << 1920 << 1080 << 1.5f << "/m/song.mp3" << true
                                << QStringList{"--width", "960", "--height", "540", "--rectime", "25", "--recfps",
                                               "30", "--rttscale", "1.5", "--music", "/m/song.mp3", "--rand"}
                                << QStringList{"-i", "{tmp}", "-t", "25", "-i", "/m/song.mp3", "-c:v", "copy",
                                               "-c:a", "copy", "{out}"};
}

void TestVideoRecording::arguments()
{
    QFETCH(bool, final);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, scale);
    QFETCH(QString, music);
    QFETCH(bool, randomize);
    QFETCH(QStringList, playerTail);
    QFETCH(QStringList, ffmpeg);
    CPlaylistViewModel *playlist = m_fixture->timelinePlaylist("Args", {10, 15});
    playlist->setRecordWidth(width);
    playlist->setRecordHeight(height);
    playlist->setRecordScreenScale(scale);
    playlist->setMusicFile(music);

    const QString out = CVideoRecording::outputFile(playlist);
    const QString tmp = CVideoRecording::temporaryFile(out);
    // The rows write {tmp} and {out}; the lambda takes the list by value and returns the filled
    // copy.
    const auto fill = [&](QStringList list) {
        list.replaceInStrings("{tmp}", tmp).replaceInStrings("{out}", out);
        return list;
    };
    // In every row the player list starts with -r, the render file, --scene and the playlist file;
    // the rows give only what follows.
    QCOMPARE(CVideoRecording::playerArguments(playlist, final, randomize),
             QStringList({"-r", tmp, "--scene", playlist->filepath()}) + playerTail);
    // ffmpeg's list depends on neither final nor randomize, only on the playlist and the output
    // file.
    QCOMPARE(CVideoRecording::ffmpegArguments(playlist, out), fill(ffmpeg));
}

void TestVideoRecording::outputFile_data()
{
    QTest::addColumn<QString>("playlist");
    QTest::addColumn<QString>("recordOutputFile");
    QTest::addColumn<QString>("output"); // {folder}: the playlist folder, {root}: the test folder

    QTest::newRow("default") << "Show" << "" << "{folder}/Show.avi";
    // The default keeps only what comes before the first dot of the playlist name: My.Show gives
    // My.avi.
    QTest::newRow("default of a dotted name") << "My.Show" << "" << "{folder}/My.avi";
    // A relative setting is taken from the playlist's folder; an absolute one, in the next row, is
    // used as it stands.
    QTest::newRow("relative") << "Show" << "clips/out.avi" << "{folder}/clips/out.avi";
    QTest::newRow("absolute") << "Show" << "{root}/videos/show.avi" << "{root}/videos/show.avi";
}

void TestVideoRecording::outputFile()
{
    QFETCH(QString, playlist);
    QFETCH(QString, recordOutputFile);
    QFETCH(QString, output);
    const auto fill = [this](QString text) {
        return text.replace("{folder}", m_fixture->playlistFolder()).replace("{root}", m_fixture->installation.root());
    };
    // No durations are needed, since the name depends only on the playlist's file and its setting.
    CPlaylistViewModel *model = m_fixture->timelinePlaylist(playlist, {});
    model->setRecordOutputFile(fill(recordOutputFile));

    QCOMPARE(CVideoRecording::outputFile(model), fill(output));
    // The render file is the output path with .tmp.avi appended, for example Show.avi.tmp.avi.
    QCOMPARE(CVideoRecording::temporaryFile(CVideoRecording::outputFile(model)), fill(output) + ".tmp.avi");
    QCOMPARE(model->recordOutputFile(), fill(recordOutputFile)); // never changed
}

void TestVideoRecording::recordsWithMusic()
{
    CPlaylistViewModel *playlist = activeRecording("Demo");
    playlist->setMusicFile(m_music);
    // The default output for playlist Demo; the earlier file there checks that a good recording
    // replaces it.
    const QString out = m_fixture->playlistFolder() + "/Demo.avi";
    const QString tmp = out + ".tmp.avi";
    QFile old(out);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an earlier recording");
    old.close();
    const int mark = m_fixture->logLines().size();

    // The checks right below need no waiting, so a preview recording has written its video by the
    // time recordVideo returns.
    m_fixture->main->recordVideo(false);

    const VideoProbe probe = VideoProbe::of(out);
    QVERIFY2(probe.ok, "the output file is a video");
    // 320 × 180 halved for a preview gives 160 × 90.
    QCOMPARE(QSize(probe.width, probe.height), QSize(160, 90)); // a preview is half size
    QVERIFY(probe.hasAudio);
    // Three seconds: the timeline's durations 1 + 2, with 0.2 s allowed either way.
    QVERIFY2(qAbs(probe.seconds - 3.0) < 0.2, qPrintable(QString::number(probe.seconds)));
    QVERIFY(!QFile::exists(tmp));

    const QStringList player = {"-r", tmp, "--scene", playlist->filepath(), "--width", "160", "--height", "90",
                                "--rectime", "3", "--recfps", "10", "--music", m_music};
    // -t 3 cuts the six-second music to the length of the timeline.
    const QStringList ffmpeg = {"-i", tmp, "-t", "3", "-i", m_music, "-c:v", "copy", "-c:a", "copy", out};
    QTRY_VERIFY(logSince(mark).contains("Done creating video: " + out));
    const QStringList lines = logSince(mark);
    QCOMPARE(lines.first(), "Executing Velmor.exe " + player.join(' '));
    QCOMPARE(lines.at(1), "Combing audio and video. Executing ffmpeg.exe " + ffmpeg.join(' '));
    // At least one ffmpeg output line must lie between the two commands and the done line.
    QVERIFY(lines.size() > 3);
    // The slice runs from the third line up to, but not including, the last.
    for (const QString &line : lines.mid(2, lines.size() - 3))
        QVERIFY2(line.startsWith("FFMPeg: "), qPrintable(line));
    QCOMPARE(lines.last(), "Done creating video: " + out);

    // The recording saved the playlist first: the player read its timeline from the file.
    CPlaylist file;
    QVERIFY(file.Load(playlist->filepath()));
    // Two standalone entries, one per duration, show the timeline was written to the file.
    QCOMPARE(file.m_standalone.size(), 2);
}

void TestVideoRecording::failingFfmpeg_data()
{
    QTest::addColumn<QString>("ffmpegPath");
    QTest::addColumn<QString>("error"); // the start of the error line

    // Each script is written while the data table is built, after initTestCase, so its path exists
    // when the row runs.
    QTest::newRow("ends with an error") << script("ffmpeg-fails", "echo 'Invalid data found'; exit 1")
                                        << "ffmpeg failed (ended with exit code 1) to create '{out}'";
    // Exit code 0 without an output file still counts as a failure.
    QTest::newRow("writes no file") << script("ffmpeg-idle", "exit 0")
                                    << "ffmpeg failed (ended with exit code 0) to create '{out}'";
    // A path under a folder that does not exist, so ffmpeg cannot be started; the message names
    // the path as given.
    QTest::newRow("cannot be started") << m_fixture->installation.root() + "/no/ffmpeg"
                                       << "Could not start ffmpeg '{ffmpeg}'";
}

void TestVideoRecording::failingFfmpeg()
{
    QFETCH(QString, ffmpegPath);
    QFETCH(QString, error);
    m_fixture->main->setFFmpegPath(ffmpegPath);
    activeRecording("Broken");
    const QString out = m_fixture->playlistFolder() + "/Broken.avi";
    const QString tmp = out + ".tmp.avi";
    const int mark = m_fixture->logLines().size();

    // A final recording: the player renders first, so a playable render must be left at tmp
    // whatever ffmpeg does.
    m_fixture->main->recordVideo(true);

    QVERIFY2(VideoProbe::of(tmp).ok, "the render is kept");
    error.replace("{out}", out).replace("{ffmpeg}", ffmpegPath);
    // The log line starts with !ERROR! and ends by naming where the render is kept.
    const QString expected = "!ERROR! : " + error + "; the recording is kept in '" + tmp + "'";
    QTRY_VERIFY(logSince(mark).contains(expected));
    for (const QString &line : logSince(mark))
        QVERIFY2(!line.startsWith("Done creating video"), qPrintable(line));
    // Removes the kept render so it cannot affect a later case.
    QFile::remove(tmp);
}

void TestVideoRecording::ffmpegNeverWaitsForInput()
{
    // An ffmpeg that reads its input first, as it does when it asks before overwriting.
    m_fixture->main->setFFmpegPath(script("ffmpeg-asks", "timeout 10 cat >/dev/null || exit 3\nexec ffmpeg \"$@\""));
    activeRecording("Asking");
    const QString out = m_fixture->playlistFolder() + "/Asking.avi";
    const int mark = m_fixture->logLines().size();

    // ffmpeg's standard input must be closed or ended, or the script's cat waits its 10 s, exits 3
    // and no done line is ever logged.
    m_fixture->main->recordVideo(false);

    QTRY_VERIFY(logSince(mark).contains("Done creating video: " + out));
    QVERIFY(VideoProbe::of(out).ok);
}

void TestVideoRecording::playerFails_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QList<int>>("durations");
    QTest::addColumn<QString>("error");

    QTest::newRow("cannot be started") << false << QList<int>{1, 2}
                                       << "Could not start Velmor.exe; no video was recorded";
    // An empty timeline: the player has nothing to record and ends with an error.
    QTest::newRow("writes nothing") << true << QList<int>()
                                    << "Velmor.exe ended (exit code 1) without writing '{tmp}'; no video was recorded";
}

void TestVideoRecording::playerFails()
{
    QFETCH(bool, installed);
    QFETCH(QList<int>, durations);
    QFETCH(QString, error);
    const QString player = m_fixture->installation.appPath() + "Velmor.exe";
    const QString hidden = m_fixture->installation.root() + "/Velmor.exe.hidden";
    // Renaming the player away makes the start fail; it is renamed back right after recordVideo,
    // so later cases find it.
    if (!installed)
        QVERIFY(QFile::rename(player, hidden));
    // Unlike activeRecording, no size or rate is set, and durations may be empty.
    CPlaylistViewModel *playlist = m_fixture->timelinePlaylist("NoVideo", durations);
    m_fixture->main->setActivePlaylist(playlist);
    const QString out = m_fixture->playlistFolder() + "/NoVideo.avi";
    QFile old(out);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an earlier recording");
    old.close();
    const int mark = m_fixture->logLines().size();

    m_fixture->main->recordVideo(false);
    if (!installed)
        QVERIFY(QFile::rename(hidden, player));

    error.replace("{tmp}", out + ".tmp.avi");
    QTRY_VERIFY2(logSince(mark).contains("!ERROR! : " + error), qPrintable(logSince(mark).join("\n")));
    // The earlier file at the output path survives, since neither failure produced a render to
    // combine.
    QVERIFY2(QFile::exists(out), "the earlier recording stays when nothing new was made");
    // No line mentions ffmpeg: after a player failure the combining step never runs.
    for (const QString &line : logSince(mark))
        QVERIFY2(!line.contains("ffmpeg") && !line.startsWith("Done"), qPrintable(line));
}

void TestVideoRecording::nothingWithoutActivePlaylist()
{
    m_fixture->main->setActivePlaylist(nullptr);
    const int mark = m_fixture->logLines().size();
    // Neither kind of recording does anything without an active playlist, not even log a line; the
    // wait gives a later action time to log.
    m_fixture->main->recordVideo(false);
    m_fixture->main->recordVideo(true);
    QTest::qWait(200);
    QCOMPARE(logSince(mark), QStringList());
}

// Puts the player of a case in [apppath]: "real", "failing" (ends with an error and
// writes nothing) or "missing".
void TestVideoRecording::installPlayer(const QString &kind)
{
    const QString player = m_fixture->installation.appPath() + "Velmor.exe";
    const QString real = m_fixture->installation.root() + "/Velmor.exe.real";
    // The real player is copied aside on the first call only; each later call restores from that
    // copy.
    if (!QFile::exists(real))
        QVERIFY(QFile::copy(player, real));
    // QFile::copy never overwrites, so the old file must go first; for any other kind the player
    // stays absent.
    QFile::remove(player);
    if (kind == "real")
        QVERIFY(QFile::copy(real, player));
    else if (kind == "failing")
        QVERIFY(writeShellScript(player, "echo 'cannot render' >&2; exit 3\n"));
}

void TestVideoRecording::result_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("ffmpegPath");
    QTest::addColumn<QList<int>>("durations");
    QTest::addColumn<QString>("recordOutputFile");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message"); // {out}: the video file, {tmp}: the render

    // Failures after the render end with this sentence naming the kept render; player failures end
    // with a full stop, as nothing was rendered.
    const QString kept = ". The render is kept in {tmp}";
    QTest::newRow("works") << "real" << "ffmpeg" << QList<int>{1, 2} << "" << true << "Preview recorded: {out}";
    QTest::newRow("relative file in a folder still to make")
        << "real" << "ffmpeg" << QList<int>{1, 2} << "clips/out.avi" << true << "Preview recorded: {out}";
    QTest::newRow("missing ffmpeg") << "real" << "/nonexistent/ffmpeg" << QList<int>{1, 2} << "" << false
                                    << "Recording failed: ffmpeg could not be started: /nonexistent/ffmpeg" + kept;
    QTest::newRow("failing ffmpeg") << "real" << script("ffmpeg-exit-1", "echo 'Invalid data'; exit 1")
                                    << QList<int>{1, 2} << "" << false
                                    << "Recording failed: ffmpeg failed (ended with exit code 1)" + kept;
    QTest::newRow("ffmpeg writes nothing") << "real" << script("ffmpeg-exit-0", "exit 0") << QList<int>{1, 2} << ""
                                           << false << "Recording failed: ffmpeg wrote no video file" + kept;
    QTest::newRow("failing player") << "failing" << "ffmpeg" << QList<int>{1, 2} << "" << false
                                    << "Recording failed: the player ended without writing a video (exit code 3).";
    QTest::newRow("missing player") << "missing" << "ffmpeg" << QList<int>{1, 2} << "" << false
                                    << "Recording failed: the player Velmor.exe could not be started.";
    // An empty timeline gets its own message, whereas playerFails logs the player's exit code 1
    // for the same timeline.
    QTest::newRow("empty timeline") << "real" << "ffmpeg" << QList<int>() << "" << false
                                    << "Recording failed: the timeline is empty.";
}

// Every recording tells how it ended: a signal, the result properties, and for a failure
// exactly one notice naming the reason.
void TestVideoRecording::result()
{
    QFETCH(QString, player);
    QFETCH(QString, ffmpegPath);
    QFETCH(QList<int>, durations);
    QFETCH(QString, recordOutputFile);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    installPlayer(player);
    m_fixture->main->setFFmpegPath(ffmpegPath);
    // Removes the clips folder an earlier row made, so the relative-file row must create it.
    QDir(m_fixture->playlistFolder() + "/clips").removeRecursively();
    CPlaylistViewModel *playlist = m_fixture->timelinePlaylist("Result", durations);
    playlist->setRecordWidth(320);
    playlist->setRecordHeight(180);
    playlist->setRecordFPS(10);
    playlist->setRecordOutputFile(recordOutputFile);
    m_fixture->main->setActivePlaylist(playlist);
    const QString out = CVideoRecording::outputFile(playlist);
    const QString tmp = CVideoRecording::temporaryFile(out);
    // Removing any old output lets VideoProbe show whether this recording made a video.
    QFile::remove(out);
    QSignalSpy finished(m_fixture->main.get(), &CMainViewModel::recordingFinished);
    QSignalSpy notices(m_fixture->main.get(), &CMainViewModel::notice);

    m_fixture->main->recordVideo(false);
    // The real player goes back right after the recording, before any check can fail, so later
    // rows and cases start with it.
    installPlayer("real");

    message.replace("{out}", out).replace("{tmp}", tmp);
    // The finished signal has fired exactly once by the time recordVideo returns; it carries the
    // ok flag and the message.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), ok);
    QCOMPARE(finished.at(0).at(1).toString(), message);
    QCOMPARE(m_fixture->main->recordingOk(), ok);
    QCOMPARE(m_fixture->main->recordingMessage(), message);
    QCOMPARE(VideoProbe::of(out).ok, ok);
    if (ok) {
        QCOMPARE(notices.size(), 0);
    } else {
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(0).toString(), message);
        QCOMPARE(notices.at(0).at(1).toBool(), true);
        // The render stays on disk exactly when the message names it, which happens only in the
        // ffmpeg rows.
        QCOMPARE(QFile::exists(tmp), message.contains(tmp));
    }
    QFile::remove(tmp);
    QFile::remove(out);
}

void TestVideoRecording::canRecordFollowsTheTimeline()
{
    auto *main = m_fixture->main.get();
    QSignalSpy changed(main, &CMainViewModel::canRecordChanged);
    CPlaylistViewModel *timeline = m_fixture->timelinePlaylist("Rows", {});
    // A playlist built with false as the third argument, a scene selection; parenting it to
    // timeline makes Qt delete it along with the timeline.
    auto *selection = new CPlaylistViewModel(m_fixture->playlistFile("Pick"), "Pick", false);
    selection->setParent(timeline);
    selection->loadScenes(&m_fixture->catalogue);

    main->setActivePlaylist(timeline);
    QVERIFY(!main->canRecord()); // no rows
    timeline->timelineInsertSceneAfter(0, m_fixture->background);
    QVERIFY(main->canRecord());
    // Only growth in the count is checked, since one change may emit the signal more than once.
    const int beforeDelete = changed.size();
    timeline->timelineDeleteScene(0);
    QVERIFY(!main->canRecord());
    QVERIFY(changed.size() > beforeDelete);

    timeline->timelineInsertSceneAfter(0, m_fixture->background);
    main->setActivePlaylist(selection);
    QVERIFY(!main->canRecord()); // a scene selection is not recorded
    const int beforeSwitch = changed.size();
    main->setActivePlaylist(timeline);
    QVERIFY(main->canRecord());
    QVERIFY(changed.size() > beforeSwitch);
    main->setActivePlaylist(nullptr);
    QVERIFY(!main->canRecord());
    // The rows of a playlist no longer active do not count.
    const int beforeInactive = changed.size();
    // Deleting the last row of the now inactive timeline must not emit canRecordChanged at all.
    timeline->timelineDeleteScene(0);
    QCOMPARE(changed.size(), beforeInactive);
}

QTEST_MAIN(TestVideoRecording)
#include "tst_videorecording.moc"
