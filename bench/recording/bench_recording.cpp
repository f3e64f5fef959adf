// The recording job against the bare commands: a 10 s 640 × 360 preview (a 1280 × 720
// timeline at 30 frames per second with music) recorded by the Studio's job, and the same
// player and ffmpeg command lines run one after the other by hand. Prints the median time
// of each, their ratio (target: at most 1.05), and the worst lateness of a 10 ms timer
// while the job runs (target: under 50 ms).
//
// Usage: bench_recording [runs]   (default 3)

#include "tests/studio/RecordingFixture.h"

#include "shell/CChildProgram.h"
#include "studio/CVideoRecording.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

int run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    process.waitForFinished(-1);
    return process.exitCode();
}

// The two passes as a person would type them.
qint64 bareCommands(CPlaylistViewModel *playlist)
{
    const QString output = CVideoRecording::outputFile(playlist);
    QFile::remove(output);
    QElapsedTimer clock;
    clock.start();
    const int player = run(CChildProgram::programFile(CChildProgram::PlayerName),
                           CVideoRecording::playerArguments(playlist, false, false));
    const int ffmpeg = run(QStringLiteral("ffmpeg"), CVideoRecording::ffmpegArguments(playlist, output));
    const qint64 elapsed = clock.elapsed();
    QFile::remove(CVideoRecording::temporaryFile(output));
    if (player != 0 || ffmpeg != 0)
        std::fprintf(stderr, "bare commands failed: player %d, ffmpeg %d\n", player, ffmpeg);
    return elapsed;
}

struct JobRun
{
    qint64 elapsed = 0;
    qint64 worstLateness = 0; // of a 10 ms timer
    bool ok = false;
};

JobRun job(CMainViewModel *main)
{
    JobRun result;
    QFile::remove(CVideoRecording::outputFile(main->activePlaylist()));
    QEventLoop loop;
    QObject::connect(main, &CMainViewModel::recordingFinished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    QElapsedTimer sinceTick;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        result.worstLateness = std::max(result.worstLateness, sinceTick.restart() - 10);
    });
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    timer.start();
    main->startRecording(false);
    if (main->recording())
        loop.exec();
    result.elapsed = clock.elapsed();
    result.ok = main->recordingOk();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 3;

    RecordingFixture fixture;
    const QString player = fixture.installation.appPath() + CChildProgram::PlayerName;
    QFile::copy(QStringLiteral(VELMOR_BIN_DIR "/Velmor.exe"), player);
    QFile::setPermissions(player, QFile::permissions(player) | QFileDevice::ExeOwner);
    const QString music = fixture.installation.root() + QStringLiteral("/music.wav");
    QProcess::execute(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                                                 QStringLiteral("lavfi"), QStringLiteral("-i"),
                                                 QStringLiteral("sine=frequency=440:duration=12"), music});

    CPlaylistViewModel *playlist = fixture.timelinePlaylist(QStringLiteral("Bench"), {4, 6});
    playlist->setRecordWidth(1280); // a preview is half size: 640 × 360
    playlist->setRecordHeight(720);
    playlist->setRecordFPS(30);
    playlist->setMusicFile(music);
    fixture.main->setActivePlaylist(playlist);
    fixture.main->setFFmpegPath(QStringLiteral("ffmpeg"));
    playlist->save(true);

    QList<qint64> bare, jobs, lateness;
    for (int i = 0; i < runs; ++i) {
        bare << bareCommands(playlist);
        const JobRun run = job(fixture.main.get());
        if (!run.ok) {
            std::fprintf(stderr, "the job failed: %s\n", qPrintable(fixture.main->recordingMessage()));
            return 1;
        }
        jobs << run.elapsed;
        lateness << run.worstLateness;
    }

    const qint64 bareMs = median(bare);
    const qint64 jobMs = median(jobs);
    std::printf("recording a 10 s 640x360 preview with music, median of %d runs\n", runs);
    std::printf("  bare player + ffmpeg commands: %lld ms\n", static_cast<long long>(bareMs));
    std::printf("  the Studio's recording job:    %lld ms\n", static_cast<long long>(jobMs));
    std::printf("  job / bare: %.3f (target at most 1.05)\n", bareMs > 0 ? double(jobMs) / double(bareMs) : 0.0);
    std::printf("  worst lateness of a 10 ms timer during the job: %lld ms (target under 50 ms)\n",
                static_cast<long long>(*std::max_element(lateness.begin(), lateness.end())));
    return 0;
}
