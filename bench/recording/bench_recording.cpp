// The recording job against the bare commands: a 10 s 640 × 360 preview (a 1280 × 720
// timeline at 30 frames per second, with music) recorded by the Studio's job, and the same
// player and ffmpeg command lines run one after the other by hand, alternately. Prints the
// median wall time of each and their ratio (goal: at most 1.05), and the worst lateness of
// a 10 ms timer on the job's event loop (goal: under 50 ms).
//
// Usage: bench_recording [--runs R]   (default and minimum 5)

#include "bench/common/BenchFigures.h"
#include "tests/studio/RecordingFixture.h"

#include "shell/CChildProgram.h"
#include "studio/CVideoRecording.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>

namespace {

int run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The two passes as a person would type them.
BenchTime bareCommands(CPlaylistViewModel *playlist)
{
    const QString output = CVideoRecording::outputFile(playlist);
    QFile::remove(output);
    const BenchClock clock;
    const int player = run(CChildProgram::programFile(CChildProgram::PlayerName),
                           CVideoRecording::playerArguments(playlist, false, false));
    const int ffmpeg = run(QStringLiteral("ffmpeg"), CVideoRecording::ffmpegArguments(playlist, output));
    const BenchTime time = clock.elapsed();
    QFile::remove(CVideoRecording::temporaryFile(output));
    if (player != 0 || ffmpeg != 0)
        BenchPrint::line(QStringLiteral("the bare commands failed: player %1, ffmpeg %2").arg(player).arg(ffmpeg));
    return time;
}

// One job on a running event loop; worstLateness gets the longest delay of a 10 ms timer.
BenchTime job(CMainViewModel *main, qint64 *worstLateness)
{
    QFile::remove(CVideoRecording::outputFile(main->activePlaylist()));
    QEventLoop loop;
    QObject::connect(main, &CMainViewModel::recordingFinished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    QElapsedTimer sinceTick;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        *worstLateness = std::max(*worstLateness, sinceTick.restart() - 10);
    });
    const BenchClock clock;
    sinceTick.start();
    timer.start();
    main->startRecording(false);
    if (main->recording())
        loop.exec();
    return clock.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int runsAt = arguments.indexOf(QStringLiteral("--runs"));
    const int runs = std::max(5, runsAt > 0 ? arguments.value(runsAt + 1).toInt() : 5);

    RecordingFixture fixture;
    const QString player = fixture.installation.appPath() + CChildProgram::PlayerName;
    QFile::copy(QStringLiteral(VELMOR_BIN_DIR "/Velmor.exe"), player);
    QFile::setPermissions(player, QFile::permissions(player) | QFileDevice::ExeOwner);
    const QString music = fixture.installation.root() + QStringLiteral("/music.wav");
    run(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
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

    BenchSeries bare(QStringLiteral("bare player + ffmpeg commands"));
    BenchSeries jobs(QStringLiteral("the Studio's recording job"));
    QList<qint64> lateness; // the worst of each job
    for (int i = 0; i < runs; ++i) {
        bare.add(bareCommands(playlist));
        qint64 worst = 0;
        jobs.add(job(fixture.main.get(), &worst));
        lateness << worst;
        if (!fixture.main->recordingOk()) {
            BenchPrint::line(QStringLiteral("the job failed: ") + fixture.main->recordingMessage());
            return 1;
        }
    }

    BenchPrint::line(QStringLiteral("Recording a 10 s 640x360 preview with music (wall time; the CPU time is this "
                                    "process's own, without the player and ffmpeg)"));
    BenchPrint::series(bare);
    BenchPrint::series(jobs);
    const double ratio = jobs.median().wallMs / std::max(1.0, bare.median().wallMs);
    BenchPrint::line(QStringLiteral("job / bare commands: wall %1x   goal <= 1.05: %2")
                         .arg(ratio, 0, 'f', 3)
                         .arg(ratio <= 1.05 ? QStringLiteral("met") : QStringLiteral("missed")));
    std::sort(lateness.begin(), lateness.end());
    const qint64 typical = lateness.at(lateness.size() / 2);
    BenchPrint::line(QStringLiteral("worst lateness of a 10 ms timer during a job: median %1 ms, worst of all %2 ms   "
                                    "goal < 50 ms: %3")
                         .arg(typical)
                         .arg(lateness.last())
                         .arg(lateness.last() < 50 ? QStringLiteral("met") : QStringLiteral("missed")));
    return 0;
}
