// The recording job, as the Studio's window drives it: progress while the real stand-in
// player and the real ffmpeg run, an event loop that keeps running, and cancel in every
// pass leaving no partial file and the earlier video untouched.
#include "tests/player/VideoProbe.h"
#include "tests/studio/RecordingFixture.h"
#include "tests/support/ShellScript.h"

#include "studio/CVideoRecording.h"

#include <QElapsedTimer>
#include <QtTest>

class TestRecordingJob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void reportsRisingProgress_data();
    void reportsRisingProgress();
    void eventLoopKeepsRunning();
    void cancel_data();
    void cancel();
    void oneJobAtATime();
    void exportsMp4_data();
    void exportsMp4();

private:
    CPlaylistViewModel *activeRecording(const QString &name, const QList<int> &durations);
    bool waitForEnd(int timeoutMs = 120000);
    QString script(const QString &name, const QString &body) const;

    std::unique_ptr<RecordingFixture> m_fixture;
    QString m_music;
};

void TestRecordingJob::initTestCase()
{
    m_fixture = std::make_unique<RecordingFixture>();
    const QString player = m_fixture->installation.appPath() + "Velmor.exe";
    QVERIFY(QFile::copy(VELMOR_BIN_DIR "/Velmor.exe", player));
    QVERIFY(QFile::setPermissions(player, QFile::permissions(player) | QFileDevice::ExeOwner));
    m_music = m_fixture->installation.root() + "/music.wav";
    QCOMPARE(QProcess::execute("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=20",
                                          m_music}),
             0);
}

void TestRecordingJob::init()
{
    m_fixture->main->setFFmpegPath("ffmpeg");
}

void TestRecordingJob::cleanup()
{
    m_fixture->main->cancelRecording(); // a failed case must not leave a job running
}

QString TestRecordingJob::script(const QString &name, const QString &body) const
{
    const QString path = m_fixture->installation.root() + '/' + name;
    return writeShellScript(path, body.toUtf8() + '\n') ? path : QString();
}

// A timeline of the given durations, 320 × 180 at 10 frames per second, active.
CPlaylistViewModel *TestRecordingJob::activeRecording(const QString &name, const QList<int> &durations)
{
    CPlaylistViewModel *playlist = m_fixture->timelinePlaylist(name, durations);
    playlist->setRecordWidth(320);
    playlist->setRecordHeight(180);
    playlist->setRecordFPS(10);
    m_fixture->main->setActivePlaylist(playlist);
    return playlist;
}

bool TestRecordingJob::waitForEnd(int timeoutMs)
{
    QSignalSpy finished(m_fixture->main.get(), &CMainViewModel::recordingFinished);
    return !m_fixture->main->recording() || finished.wait(timeoutMs);
}

void TestRecordingJob::reportsRisingProgress_data()
{
    QTest::addColumn<bool>("withMusic");
    QTest::newRow("with music") << true;
    QTest::newRow("silent") << false;
}

void TestRecordingJob::reportsRisingProgress()
{
    QFETCH(bool, withMusic);
    CPlaylistViewModel *playlist = activeRecording("Progress", {2, 2});
    playlist->setMusicFile(withMusic ? m_music : QString());
    auto *main = m_fixture->main.get();
    const QString out = CVideoRecording::outputFile(playlist);
    QFile::remove(out);

    struct Sample
    {
        QString pass;
        double progress;
        int frames;
    };
    QList<Sample> samples;
    connect(main, &CMainViewModel::recordingProgressChanged, this, [&] {
        if (main->recording())
            samples.append({main->recordingPass(), main->recordingProgress(), main->recordingFramesDone()});
    });
    QSignalSpy changed(main, &CMainViewModel::recordingChanged);

    main->startRecording(false);
    QVERIFY(main->recording());
    QCOMPARE(main->recordingPlaylist(), playlist);
    QCOMPARE(main->recordingFramesTotal(), 40);
    QVERIFY(!main->canRecord()); // one recording at a time
    QVERIFY(waitForEnd());
    disconnect(main, &CMainViewModel::recordingProgressChanged, this, nullptr);

    QVERIFY2(main->recordingOk(), qPrintable(main->recordingMessage()));
    QCOMPARE(main->recordingMessage(), "Preview recorded: " + out);
    QVERIFY(!main->recording());
    QCOMPARE(main->recordingPlaylist(), nullptr);
    QVERIFY(main->canRecord());
    QVERIFY(changed.size() >= 2); // started, ended
    QCOMPARE(main->recordingProgress(), 1.0);

    int renderSamples = 0;
    for (int i = 0; i < samples.size(); ++i) {
        if (samples.at(i).pass == "rendering" && samples.at(i).frames > 0)
            ++renderSamples;
        if (i > 0)
            QVERIFY2(samples.at(i).progress >= samples.at(i - 1).progress, "progress never goes back");
        QVERIFY(samples.at(i).progress >= 0 && samples.at(i).progress <= 1);
    }
    QVERIFY2(renderSamples >= 5, qPrintable(QString::number(renderSamples))); // frame by frame, not at the end

    const VideoProbe probe = VideoProbe::of(out);
    QVERIFY(probe.ok);
    QCOMPARE(QSize(probe.width, probe.height), QSize(160, 90));
    QCOMPARE(probe.hasAudio, withMusic);
    QVERIFY(!QFile::exists(CVideoRecording::temporaryFile(out)));
    QVERIFY(!QFile::exists(out + ".old"));
}

// The window is never held up: a timer keeps firing on time while the job runs.
void TestRecordingJob::eventLoopKeepsRunning()
{
    activeRecording("Responsive", {3, 3});
    auto *main = m_fixture->main.get();
    QTimer timer;
    timer.setInterval(20);
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 worstGap = 0;
    int ticks = 0;
    connect(&timer, &QTimer::timeout, this, [&] {
        const qint64 now = clock.elapsed();
        worstGap = std::max(worstGap, now - last);
        last = now;
        ++ticks;
    });

    main->startRecording(true);
    clock.start();
    timer.start();
    QVERIFY(waitForEnd());
    timer.stop();
    const qint64 duration = clock.elapsed();

    QVERIFY2(main->recordingOk(), qPrintable(main->recordingMessage()));
    QVERIFY2(duration > 200, "the job ran long enough to tell");
    QVERIFY2(ticks >= duration / 20 / 3, qPrintable(QString("%1 ticks in %2 ms").arg(ticks).arg(duration)));
    // Generous: the machine is shared; a job that blocks stalls for the whole recording.
    QVERIFY2(worstGap < std::max<qint64>(500, duration / 2), qPrintable(QString("worst gap %1 ms").arg(worstGap)));
}

void TestRecordingJob::cancel_data()
{
    QTest::addColumn<QString>("pass");   // cancel as soon as the job is in this pass
    QTest::addColumn<QString>("ffmpeg"); // script body; "" for the plain ffmpeg
    QTest::addColumn<bool>("byQuitting"); // the job ends because the Studio quits

    QTest::newRow("rendering") << "rendering" << "" << false;
    // -re: ffmpeg copies at the video's own pace, so its pass lasts long enough to cancel it
    // with a partial video written.
    QTest::newRow("combining") << "combining" << "exec ffmpeg -re \"$@\"" << false;
    QTest::newRow("encoding") << "encoding" << "exec ffmpeg -re \"$@\"" << false;
    QTest::newRow("rendering, quitting") << "rendering" << "" << true;
    QTest::newRow("combining, quitting") << "combining" << "exec ffmpeg -re \"$@\"" << true;
}

void TestRecordingJob::cancel()
{
    QFETCH(QString, pass);
    QFETCH(QString, ffmpeg);
    QFETCH(bool, byQuitting);
    if (!ffmpeg.isEmpty())
        m_fixture->main->setFFmpegPath(script("slow-ffmpeg", ffmpeg));
    CPlaylistViewModel *playlist = activeRecording("Cancel", {10, 10}); // 200 frames: time to cancel
    playlist->setMusicFile(m_music);
    playlist->setRecordFormat(pass == "encoding" ? "mp4" : "copy");
    auto *main = m_fixture->main.get();
    const QString out = CVideoRecording::outputFile(playlist);
    const QString tmp = CVideoRecording::temporaryFile(out);
    const QByteArray earlier = "an earlier video, kept as it was";
    QFile file(out);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(earlier);
    file.close();

    bool cancelled = false;
    connect(main, &CMainViewModel::recordingProgressChanged, this, [&] {
        // In the pass, with something written already.
        const bool written = pass == "rendering" ? QFileInfo(tmp).size() > 0 : QFileInfo(out).size() > 0
                                                                                    && QFileInfo::exists(out + ".old");
        if (cancelled || main->recordingPass() != pass || main->recordingFramesDone() < 2 || !written)
            return;
        cancelled = true;
        // From the event loop, as a click or the end of the program would.
        QTimer::singleShot(0, this, [&] {
            if (byQuitting)
                m_fixture->main.reset(); // the Studio's end destroys its main view model
            else
                main->cancelRecording();
        });
    });
    QSignalSpy notices(main, &CMainViewModel::notice);
    QSignalSpy finished(main, &CMainViewModel::recordingFinished);
    main->startRecording(true);
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture->main || !main->recording(), 60000);
    QVERIFY2(cancelled, "the job reached the pass");

    if (byQuitting) {
        m_fixture->main = std::make_unique<CMainViewModel>();
        m_fixture->main->setAllScenes(&m_fixture->catalogue);
        m_fixture->main->setPlaylists({});
    } else {
        QVERIFY(!main->recording());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY(main->recordingCancelled());
        QCOMPARE(notices.size(), 0); // the user asked for it: no failure to report
    }
    QTest::qWait(500); // a child still running would write on
    QVERIFY2(!QFile::exists(tmp), "no partial render");
    QVERIFY2(!QFile::exists(out + ".old"), "the earlier video is back in place");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), earlier);
    file.close();
    QVERIFY(QFile::remove(out));
}

void TestRecordingJob::oneJobAtATime()
{
    activeRecording("Once", {2});
    auto *main = m_fixture->main.get();
    QSignalSpy finished(main, &CMainViewModel::recordingFinished);
    main->startRecording(false);
    QVERIFY(main->recording());
    main->startRecording(true); // ignored
    main->recordVideo(true);    // ignored, returns at once
    QVERIFY(waitForEnd());
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);
    QVERIFY(main->recordingOk());
    QVERIFY(main->recordingMessage().startsWith("Preview recorded: "));
}

void TestRecordingJob::exportsMp4_data()
{
    QTest::addColumn<QString>("recordOutputFile");
    QTest::addColumn<QString>("quality");
    QTest::addColumn<bool>("withMusic");
    QTest::addColumn<QString>("video"); // {folder}: the playlist's folder

    QTest::newRow("default name, with music") << "" << "standard" << true << "{folder}/Share.mp4";
    QTest::newRow("named .avi, small, silent") << "clips/share.avi" << "small" << false << "{folder}/clips/share.mp4";
    QTest::newRow("named .mp4, high") << "share.mp4" << "high" << true << "{folder}/share.mp4";
}

// The sharing format: H.264 video and AAC audio in an MP4 file of the asked size, with the
// format and quality kept in the playlist file.
void TestRecordingJob::exportsMp4()
{
    QFETCH(QString, recordOutputFile);
    QFETCH(QString, quality);
    QFETCH(bool, withMusic);
    QFETCH(QString, video);
    CPlaylistViewModel *playlist = activeRecording("Share", {1, 2});
    playlist->setRecordWidth(352);
    playlist->setRecordHeight(198);
    playlist->setMusicFile(withMusic ? m_music : QString());
    playlist->setRecordOutputFile(recordOutputFile);
    playlist->setRecordFormat("mp4");
    playlist->setRecordQuality(quality);
    video.replace("{folder}", m_fixture->playlistFolder());
    QCOMPARE(m_fixture->main->videoFile(), video);
    QFile::remove(video);
    QStringList passes;
    connect(m_fixture->main.get(), &CMainViewModel::recordingChanged, this,
            [&] { passes << m_fixture->main->recordingPass(); });

    m_fixture->main->startRecording(true);
    QVERIFY(waitForEnd());
    disconnect(m_fixture->main.get(), &CMainViewModel::recordingChanged, this, nullptr);

    QVERIFY2(m_fixture->main->recordingOk(), qPrintable(m_fixture->main->recordingMessage()));
    QCOMPARE(passes, QStringList({"rendering", "encoding", ""}));
    const VideoProbe probe = VideoProbe::of(video);
    QCOMPARE(probe.videoCodec, "h264");
    QCOMPARE(QSize(probe.width, probe.height), QSize(352, 198));
    QCOMPARE(probe.hasAudio, withMusic);
    if (withMusic)
        QCOMPARE(probe.audioCodec, "aac");
    QVERIFY2(qAbs(probe.seconds - 3.0) < 0.3, qPrintable(QString::number(probe.seconds)));
    QVERIFY(!QFile::exists(CVideoRecording::temporaryFile(video)));

    CPlaylist stored;
    QVERIFY(stored.Load(playlist->filepath()));
    QCOMPARE(stored.m_recordFormat, "mp4");
    QCOMPARE(stored.m_recordQuality, quality);
    QCOMPARE(stored.m_recordOutputFile, recordOutputFile); // the setting is never rewritten
}

QTEST_MAIN(TestRecordingJob)
#include "tst_recordingjob.moc"
