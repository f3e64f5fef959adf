#include "studio/CVideoRecordingJob.h"

#include "playlists/CPlaylistViewModel.h"
#include "shell/CChildProgram.h"
#include "shell/CLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

// How much of the whole job each pass is, for one progress figure over all passes: the
// render is most of the work; copying the video is quick, encoding it is not.
constexpr double kRenderShareCopy = 0.9;
constexpr double kRenderShareEncode = 0.6;
// A cancelled player gets this long to stop its own encoder before it is killed.
constexpr int kPlayerStopMs = 3000;

void logFfmpegOutput(const QByteArray &output)
{
    QStringList lines = QString::fromLocal8Bit(output).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the text after the last line end
    for (QString line : qAsConst(lines)) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        Log(QStringLiteral("FFMPeg: ") + line);
    }
}

// The last complete "frame=" count of ffmpeg's status lines in text, or -1. A count must
// be followed by a space: output arrives in pieces, and "frame=  1" may be "frame=  12".
int lastFfmpegFrame(const QByteArray &text)
{
    static const QRegularExpression frame(QStringLiteral("frame=\\s*(\\d+)\\s"));
    int last = -1;
    QRegularExpressionMatchIterator it = frame.globalMatch(QString::fromLatin1(text));
    while (it.hasNext())
        last = it.next().captured(1).toInt();
    return last;
}

} // namespace

CVideoRecordingJob::CVideoRecordingJob(QObject *parent)
    : QObject(parent)
{
    m_tick.setInterval(500);
    connect(&m_tick, &QTimer::timeout, this, &CVideoRecordingJob::progressChanged);
}

CVideoRecordingJob::~CVideoRecordingJob()
{
    if (isRunning())
        cancel();
}

bool CVideoRecordingJob::start(CPlaylistViewModel *playlist, bool final, bool randomizeScenes,
                               const QString &ffmpegPath)
{
    if (!playlist || isRunning())
        return false;
    playlist->save(true); // the player reads the playlist file
    m_playlist = playlist;
    m_final = final;
    m_encode = CVideoRecording::exportsMp4(playlist);
    m_ffmpegPath = ffmpegPath;
    m_output = CVideoRecording::outputFile(playlist);
    m_temporary = CVideoRecording::temporaryFile(m_output);
    m_earlier.clear();
    m_playerArguments = CVideoRecording::playerArguments(playlist, final, randomizeScenes);
    m_ffmpegArguments = CVideoRecording::secondPassArguments(playlist, m_output);
    m_framesDone = 0;
    m_framesTotal = std::max(0, playlist->totalDuration() * playlist->recordFPS());
    m_result = CVideoRecording::Result();
    m_result.outputFile = m_output;
    m_clock.start();
    m_tick.start();
    setPass(Pass::Rendering);

    const QString folder = QFileInfo(m_output).absolutePath();
    if (!QDir().mkpath(folder)) {
        LogError(QStringLiteral("Could not create the folder '%1'; no video was recorded").arg(folder));
        fail(QStringLiteral("the folder %1 could not be created").arg(folder));
        return false;
    }
    startRender();
    return isRunning();
}

void CVideoRecordingJob::startRender()
{
    Log(QStringLiteral("Executing ") + CChildProgram::PlayerName + QLatin1Char(' ')
        + m_playerArguments.join(QLatin1Char(' ')));
    // A render left from an earlier failed run must not pass for this run's.
    QFile::remove(m_temporary);
    m_player = std::make_unique<QProcess>();
    m_player->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_player.get(), &QProcess::readyReadStandardOutput, this, &CVideoRecordingJob::onPlayerOutput);
    connect(m_player.get(), QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
            this, &CVideoRecordingJob::onPlayerFinished);
    connect(m_player.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            onStartFailed(m_player.get());
    });
    const QString program = CChildProgram::programFile(CChildProgram::PlayerName);
    if (program.isEmpty()) {
        LogError(QStringLiteral("Cannot start %1: program not found").arg(CChildProgram::PlayerName));
        onStartFailed(m_player.get());
        return;
    }
    m_player->start(program, m_playerArguments, QIODevice::ReadOnly);
}

// "progress DONE TOTAL" lines (docs/formats.md); anything else the player says is ignored.
void CVideoRecordingJob::onPlayerOutput()
{
    m_playerLine += m_player->readAllStandardOutput();
    int done = -1;
    int end;
    while ((end = m_playerLine.indexOf('\n')) >= 0) {
        const QList<QByteArray> words = m_playerLine.left(end).trimmed().split(' ');
        m_playerLine.remove(0, end + 1);
        if (words.size() == 3 && words.at(0) == "progress") {
            done = words.at(1).toInt();
            m_framesTotal = std::max(m_framesTotal, words.at(2).toInt());
        }
    }
    if (done >= 0)
        setFramesDone(done);
}

void CVideoRecordingJob::onPlayerFinished(int exitCode, QProcess::ExitStatus status)
{
    if (m_pass != Pass::Rendering)
        return;
    if (status != QProcess::NormalExit)
        exitCode = -1;
    if (!QFileInfo(m_temporary).isFile()) {
        LogError(QStringLiteral("%1 ended (exit code %2) without writing '%3'; no video was recorded")
                     .arg(CChildProgram::PlayerName).arg(exitCode).arg(m_temporary));
        fail(m_framesTotal <= 0
                 ? QStringLiteral("the timeline is empty")
                 : QStringLiteral("the player ended without writing a video (exit code %1)").arg(exitCode));
        return;
    }
    startFfmpeg();
}

void CVideoRecordingJob::startFfmpeg()
{
    m_framesDone = 0;
    setPass(m_encode ? Pass::Encoding : Pass::Combining);
    putEarlierVideoAside();
    Log(QStringLiteral("Combing audio and video. Executing ffmpeg.exe ") + m_ffmpegArguments.join(QLatin1Char(' ')));
    m_ffmpegOutput.clear();
    m_ffmpeg = std::make_unique<QProcess>();
    m_ffmpeg->setProcessChannelMode(QProcess::MergedChannels);
    connect(m_ffmpeg.get(), &QProcess::readyRead, this, &CVideoRecordingJob::onFfmpegOutput);
    connect(m_ffmpeg.get(), QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
            this, &CVideoRecordingJob::onFfmpegFinished);
    // ffmpeg asks on its standard input before it overwrites a file: never let it wait.
    connect(m_ffmpeg.get(), &QProcess::started, m_ffmpeg.get(), &QProcess::closeWriteChannel);
    connect(m_ffmpeg.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            onStartFailed(m_ffmpeg.get());
    });
    const QString program = CChildProgram::programFile(m_ffmpegPath);
    if (program.isEmpty()) {
        onStartFailed(m_ffmpeg.get());
        return;
    }
    m_ffmpeg->start(program, m_ffmpegArguments, QIODevice::ReadWrite);
}

void CVideoRecordingJob::onFfmpegOutput()
{
    const int seen = m_ffmpegOutput.size();
    m_ffmpegOutput += m_ffmpeg->readAll();
    // The new text and enough before it to complete a status line cut in two.
    const int from = std::max(0, seen - 100);
    const int frame = lastFfmpegFrame(m_ffmpegOutput.mid(from));
    if (frame >= 0)
        setFramesDone(frame);
}

void CVideoRecordingJob::onFfmpegFinished(int exitCode, QProcess::ExitStatus status)
{
    if (m_pass != Pass::Combining && m_pass != Pass::Encoding)
        return;
    m_ffmpegOutput += m_ffmpeg->readAll();
    logFfmpegOutput(m_ffmpegOutput);
    const bool crashed = status != QProcess::NormalExit;
    if (crashed || exitCode != 0 || !QFileInfo(m_output).isFile()) {
        const QString how = crashed ? QStringLiteral("crashed") : QStringLiteral("ended with exit code %1").arg(exitCode);
        LogError(QStringLiteral("ffmpeg failed (%1) to create '%2'; the recording is kept in '%3'")
                     .arg(how, m_output, m_temporary));
        QFile::remove(m_output); // whatever ffmpeg left is no video
        fail(crashed || exitCode != 0 ? QStringLiteral("ffmpeg failed (%1)").arg(how)
                                      : QStringLiteral("ffmpeg wrote no video file"),
             m_temporary);
        return;
    }
    succeed();
}

// The program of the running pass could not be started (missing, not runnable).
void CVideoRecordingJob::onStartFailed(QProcess *process)
{
    if (process == m_player.get() && m_pass == Pass::Rendering) {
        LogError(QStringLiteral("Could not start %1; no video was recorded").arg(CChildProgram::PlayerName));
        fail(QStringLiteral("the player %1 could not be started").arg(CChildProgram::PlayerName));
    } else if (process == m_ffmpeg.get() && (m_pass == Pass::Combining || m_pass == Pass::Encoding)) {
        LogError(QStringLiteral("Could not start ffmpeg '%1'; the recording is kept in '%2'").arg(m_ffmpegPath, m_temporary));
        fail(QStringLiteral("ffmpeg could not be started: %1").arg(m_ffmpegPath), m_temporary);
    }
}

void CVideoRecordingJob::waitForFinished()
{
    while (QProcess *process = runningProcess()) {
        if (process->waitForFinished(-1))
            continue; // its finished handler moved the job on
        // Not started, or ended before the wait: make sure the job moves on all the same.
        if (process == runningProcess() && process->state() == QProcess::NotRunning)
            onStartFailed(process);
    }
}

QProcess *CVideoRecordingJob::runningProcess() const
{
    switch (m_pass) {
    case Pass::Rendering:
        return m_player.get();
    case Pass::Combining:
    case Pass::Encoding:
        return m_ffmpeg.get();
    case Pass::None:
        break;
    }
    return nullptr;
}

void CVideoRecordingJob::cancel()
{
    if (!isRunning())
        return;
    if (QProcess *process = runningProcess()) {
        process->disconnect(this);
        if (process == m_player.get()) {
            // The player stops its own encoder on a polite request; kill it only if it hangs.
            process->terminate();
            if (!process->waitForFinished(kPlayerStopMs))
                process->kill();
        } else {
            process->kill();
        }
        process->waitForFinished(kPlayerStopMs);
    }
    QFile::remove(m_temporary);
    if (m_pass != Pass::Rendering)
        QFile::remove(m_output); // the partial video
    Log(QStringLiteral("Recording cancelled; no video was made: ") + m_output);
    m_result.ok = false;
    m_result.cancelled = true;
    m_result.message = QStringLiteral("the recording was cancelled");
    end();
}

// While ffmpeg writes the new video, the earlier one of that name waits aside.
void CVideoRecordingJob::putEarlierVideoAside()
{
    if (!QFileInfo::exists(m_output))
        return;
    m_earlier = m_output + QStringLiteral(".old");
    QFile::remove(m_earlier); // left by a run that never ended; older than the video
    if (!QFile::rename(m_output, m_earlier)) {
        m_earlier.clear();
        QFile::remove(m_output);
    }
}

void CVideoRecordingJob::restoreEarlierVideo()
{
    if (m_earlier.isEmpty())
        return;
    QFile::remove(m_output);
    QFile::rename(m_earlier, m_output);
    m_earlier.clear();
}

void CVideoRecordingJob::fail(const QString &reason, const QString &keptFile)
{
    m_result.ok = false;
    m_result.message = reason;
    m_result.keptFile = keptFile;
    end();
}

void CVideoRecordingJob::succeed()
{
    QFile::remove(m_temporary);
    if (!m_earlier.isEmpty())
        QFile::remove(m_earlier);
    m_earlier.clear();
    Log(QStringLiteral("Done creating video: ") + m_output);
    m_result.ok = true;
    m_result.message = (m_final ? QStringLiteral("Video recorded: %1") : QStringLiteral("Preview recorded: %1")).arg(m_output);
    setFramesDone(m_framesTotal);
    end();
}

void CVideoRecordingJob::end()
{
    m_elapsedAtEnd = m_clock.elapsed();
    restoreEarlierVideo();
    m_tick.stop();
    setPass(Pass::None);
    Q_EMIT progressChanged();
    Q_EMIT finished();
}

void CVideoRecordingJob::setPass(Pass pass)
{
    if (pass == m_pass)
        return;
    m_pass = pass;
    Q_EMIT passChanged();
}

// Frames only ever go forward within a pass.
void CVideoRecordingJob::setFramesDone(int frames)
{
    frames = std::min(frames, m_framesTotal);
    if (frames <= m_framesDone)
        return;
    m_framesDone = frames;
    Q_EMIT progressChanged();
}

double CVideoRecordingJob::progress() const
{
    const double renderShare = m_encode ? kRenderShareEncode : kRenderShareCopy;
    const double inPass = m_framesTotal > 0 ? double(m_framesDone) / m_framesTotal : 0.0;
    switch (m_pass) {
    case Pass::Rendering:
        return renderShare * inPass;
    case Pass::Combining:
    case Pass::Encoding:
        return renderShare + (1.0 - renderShare) * inPass;
    case Pass::None:
        break;
    }
    return m_result.ok ? 1.0 : 0.0;
}

qint64 CVideoRecordingJob::elapsedMs() const
{
    return isRunning() ? m_clock.elapsed() : m_elapsedAtEnd;
}

qint64 CVideoRecordingJob::remainingMs() const
{
    const double done = progress();
    if (!isRunning() || done < 0.02)
        return -1;
    return qint64(double(elapsedMs()) * (1.0 - done) / done);
}
