/*
 * Records a show program offscreen. Each frame is rendered into one reused RGB32 image at time i /
 * fps, and its raw bytes are written to an ffmpeg process reading from standard input. A SIGTERM
 * handler only sets a flag, which the loop checks before each frame. A stop kills the encoder and
 * removes the file, while a normal end drains the pipe, closes it and checks ffmpeg's exit.
 */
#include "tools/player/VideoRecorder.h"

#include "tools/player/FrameRenderer.h"
#include "tools/player/ShowProgram.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QtMath>
#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

// Written only by the signal handler and read by the frame loop; sig_atomic_t keeps that single
// write and read well defined.
volatile std::sig_atomic_t gStopRequested = 0;

extern "C" void requestStop(int)
{
    gStopRequested = 1;
}

// One line per frame, flushed at once: the Studio shows it as the recording's progress.
void printProgress(int done, int total)
{
    std::printf("progress %d %d\n", done, total);
    std::fflush(stdout);
}

// Rounds, raises the result to at least 2, then drops an odd pixel: 640.5 becomes 641 and then
// 640, and 1 becomes 2.
int evenSide(double value)
{
    const int rounded = std::max(2, qRound(value));
    return rounded - rounded % 2;
}

// Raw frames arrive on standard input ("-i -") at the given size and rate. The output has no audio
// track and is Motion-JPEG in full-range 4:2:0.
QStringList encoderArguments(const QSize &size, double fps, const QString &file)
{
    // QImage::Format_RGB32 holds 0xffRRGGBB words: in memory B, G, R, A on little-endian.
    const QString pixelFormat = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QStringLiteral("bgra")
                                                                               : QStringLiteral("argb");
    return {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
            QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), pixelFormat,
            QStringLiteral("-video_size"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
            QStringLiteral("-framerate"), QString::number(fps, 'g', 6),
            QStringLiteral("-i"), QStringLiteral("-"),
            QStringLiteral("-an"), QStringLiteral("-c:v"), QStringLiteral("mjpeg"), QStringLiteral("-q:v"),
            QStringLiteral("5"), QStringLiteral("-pix_fmt"), QStringLiteral("yuvj420p"), file};
}

} // namespace

void VideoRecorder::stopOnTerminate()
{
    struct sigaction action = {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
}

QSize VideoRecorder::frameSize(double width, double height)
{
    return QSize(evenSide(width), evenSide(height));
}

bool VideoRecorder::record(const ShowProgram &program, const QString &file, QSize size, double fps,
                           double seconds, QString *error)
{
    // frames is rounded from seconds × fps, so 10 s at 30 fps gives 300. A zero or negative fps,
    // or a product below 0.5, records nothing.
    const int frames = qRound(seconds * fps);
    if (fps <= 0 || frames <= 0) {
        *error = QStringLiteral("Nothing to record: %1 seconds at %2 frames per second").arg(seconds).arg(fps);
        return false;
    }
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        *error = QStringLiteral("ffmpeg was not found in PATH");
        return false;
    }

    QProcess encoder;
    encoder.setProcessChannelMode(QProcess::MergedChannels);
    encoder.start(ffmpeg, encoderArguments(size, fps, QFileInfo(file).absoluteFilePath()));
    if (!encoder.waitForStarted(-1)) {
        *error = QStringLiteral("ffmpeg could not be started: %1").arg(encoder.errorString());
        return false;
    }

    QImage frame(size, QImage::Format_RGB32);
    // Each write is the whole buffer, bytesPerLine × height: 1920 × 1080 in RGB32 gives 7680 ×
    // 1080 = 8,294,400 bytes.
    const qint64 frameBytes = qint64(frame.bytesPerLine()) * frame.height();
    bool written = true;
    printProgress(0, frames);
    for (int i = 0; i < frames && written && !gStopRequested; ++i) {
        double timeInShot = 0;
        const Shot &shot = program.shotAt(i / fps, &timeInShot);
        {
            QPainter painter(&frame);
            FrameRenderer::render(painter, frame.rect(), shot, timeInShot);
        }
        written = encoder.write(reinterpret_cast<const char *>(frame.constBits()), frameBytes) == frameBytes;
        // Keep at most a few frames buffered; a dead encoder ends the loop.
        while (written && encoder.bytesToWrite() > 4 * frameBytes)
            written = encoder.waitForBytesWritten(-1);
        if (written)
            printProgress(i + 1, frames);
    }
    // A stop request wins over a finished or failed loop: the encoder is killed rather than
    // allowed to finish, and the partial file is deleted.
    if (gStopRequested) {
        encoder.kill();
        encoder.waitForFinished(-1);
        QFile::remove(file);
        *error = QStringLiteral("Recording stopped; '%1' removed").arg(file);
        return false;
    }
    // The buffered frames are flushed before the pipe is closed, so ffmpeg receives every frame
    // before the end of its input.
    while (written && encoder.bytesToWrite() > 0)
        written = encoder.waitForBytesWritten(-1);
    encoder.closeWriteChannel();
    encoder.waitForFinished(-1);

    const QString output = QString::fromLocal8Bit(encoder.readAll()).trimmed();
    // Success needs every write to have gone through, a normal exit with code zero and a non-empty
    // output file. ffmpeg's merged output is quoted in the error.
    if (!written || encoder.exitStatus() != QProcess::NormalExit || encoder.exitCode() != 0
        || QFileInfo(file).size() <= 0) {
        *error = QStringLiteral("ffmpeg failed to encode '%1' (exit code %2): %3")
                     .arg(file).arg(encoder.exitCode()).arg(output);
        return false;
    }
    return true;
}
