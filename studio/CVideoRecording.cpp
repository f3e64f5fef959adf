/*
 * Records a timeline playlist to a video file, blocking until done. record saves the playlist and
 * makes the output folder. It then has the player render into a temporary AVI, and ffmpeg copies
 * that stream, plus any music, into the output file. Each pass returns "" on success or a reason
 * worded for the user, and record stops at the first reason, so Result tells whether a render was
 * kept. The argument builders and outputFile depend only on the playlist, so the view and folder
 * operations find the same file.
 */
#include "studio/CVideoRecording.h"

#include "playlists/CPlaylistViewModel.h"
#include "shell/CChildProgram.h"
#include "shell/CLog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

const char kPlayer[] = "Velmor.exe";

// A number as the player reads it: at most 6 significant digits, no trailing zeros.
QString number(double value)
{
    // Precision 6 in 'g' form: 1920 * 0.5 gives "960", 1.25 gives "1.25", and 1234567 gives
    // "1.23457e+06".
    return QString::number(value, 'g', 6);
}

void logOutput(const QByteArray &output)
{
    // "a\r\nb\n" splits into "a\r", "b" and ""; the empty tail is dropped and the '\r' chopped, so
    // two lines are logged.
    QStringList lines = QString::fromLocal8Bit(output).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the text after the last line end
    for (QString line : qAsConst(lines)) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        Log(QStringLiteral("FFMPeg: ") + line);
    }
}

} // namespace

QString CVideoRecording::outputFile(const CPlaylistViewModel *playlist)
{
    const QFileInfo playlistFile(playlist->filepath());
    QString output = playlist->recordOutputFile();
    // baseName stops at the first dot, so a playlist file "show.v2.list" gives "show.avi".
    if (output.isEmpty())
        output = playlistFile.baseName() + QStringLiteral(".avi"); // up to the first "."
    // A relative "out/show.avi" for a playlist in /p becomes "/p/out/show.avi".
    if (QDir::isRelativePath(output))
        output = QDir(playlistFile.absolutePath()).filePath(output);
    return output;
}

QString CVideoRecording::temporaryFile(const QString &outputFile)
{
    // Appending keeps the render in the output's folder and names it after the output:
    // "/p/show.avi" gives "/p/show.avi.tmp.avi".
    return QFileInfo(outputFile + QStringLiteral(".tmp.avi")).absoluteFilePath();
}

QStringList CVideoRecording::playerArguments(const CPlaylistViewModel *playlist, bool final, bool randomizeScenes)
{
    // A preview of a 1920 by 1080 playlist is rendered at "960" by "540".
    const double sizeFactor = final ? 1.0 : 0.5;
    QStringList arguments = {
        QStringLiteral("-r"), temporaryFile(outputFile(playlist)),
        QStringLiteral("--scene"), playlist->filepath(),
        QStringLiteral("--width"), number(double(playlist->recordWidth()) * sizeFactor),
        QStringLiteral("--height"), number(double(playlist->recordHeight()) * sizeFactor),
        QStringLiteral("--rectime"), QString::number(playlist->totalDuration()),
        QStringLiteral("--recfps"), QString::number(playlist->recordFPS()),
    };
    // The screen scale is passed only for previews and only when it is above 1.
    if (!final && playlist->recordScreenScale() > 1.0f)
        arguments << QStringLiteral("--rttscale") << number(double(playlist->recordScreenScale()));
    if (!playlist->musicFile().isEmpty())
        arguments << QStringLiteral("--music") << playlist->musicFile();
    if (randomizeScenes)
        arguments << QStringLiteral("--rand");
    return arguments;
}

QStringList CVideoRecording::ffmpegArguments(const CPlaylistViewModel *playlist, const QString &outputFile)
{
    const QString temporary = temporaryFile(outputFile);
    // Without music the video stream is copied alone; with music, "-t" stands before the music
    // input, so the music read is cut to the playlist's total duration.
    if (playlist->musicFile().isEmpty())
        return {QStringLiteral("-i"), temporary, QStringLiteral("-c:v"), QStringLiteral("copy"), outputFile};
    return {QStringLiteral("-i"), temporary,
            QStringLiteral("-t"), QString::number(playlist->totalDuration()),
            QStringLiteral("-i"), playlist->musicFile(),
            QStringLiteral("-c:v"), QStringLiteral("copy"), QStringLiteral("-c:a"), QStringLiteral("copy"),
            outputFile};
}

CVideoRecording::Result CVideoRecording::record(CPlaylistViewModel *playlist, bool final, bool randomizeScenes,
                                                const QString &ffmpegPath)
{
    Result result;
    // A null playlist gives a Result with ok false, no message and no output file.
    if (!playlist)
        return result;
    // Saved before the arguments are built, because the player reads the playlist file.
    playlist->save(true); // the player reads the playlist file
    const QString output = outputFile(playlist);
    const QString temporary = temporaryFile(output);
    result.outputFile = output;

    const QString folder = QFileInfo(output).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        result.message = QStringLiteral("the folder %1 could not be created").arg(folder);
        LogError(QStringLiteral("Could not create the folder '%1'; no video was recorded").arg(folder));
        return result;
    }

    // emptyTimeline only chooses the wording of a render failure; a duration of 0 or less reads as
    // an empty timeline.
    result.message = renderVideo(playerArguments(playlist, final, randomizeScenes), temporary,
                                 playlist->totalDuration() <= 0);
    if (!result.message.isEmpty())
        return result;

    // The earlier video is deleted only once the render exists, so a failed render leaves it in
    // place.
    QFile::remove(output);
    const QStringList arguments = ffmpegArguments(playlist, output);
    Log(QStringLiteral("Combing audio and video. Executing ffmpeg.exe ") + arguments.join(QLatin1Char(' ')));
    result.message = combine(ffmpegPath, arguments, output, temporary);
    // keptFile is set only for an ffmpeg failure; a failed render leaves it "".
    if (!result.message.isEmpty()) {
        result.keptFile = temporary;
        return result;
    }

    // The temporary render is deleted only after ffmpeg made the output file.
    QFile::remove(temporary);
    Log(QStringLiteral("Done creating video: ") + output);
    result.ok = true;
    result.message = (final ? QStringLiteral("Video recorded: %1") : QStringLiteral("Preview recorded: %1")).arg(output);
    return result;
}

// The first pass. On failure, with an error logged, the reason for the user: then the
// earlier output file must stay, as no new video replaces it. "" when the render is there.
QString CVideoRecording::renderVideo(const QStringList &arguments, const QString &temporary, bool emptyTimeline)
{
    Log(QStringLiteral("Executing ") + QLatin1String(kPlayer) + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
    // A render left from an earlier failed run must not pass for this run's.
    QFile::remove(temporary);
    // execute's -2 is taken as "not started"; any other exit code is judged only by whether the
    // render file now exists.
    const int exitCode = CChildProgram::execute(QLatin1String(kPlayer), arguments);
    if (exitCode == -2) {
        LogError(QStringLiteral("Could not start %1; no video was recorded").arg(QLatin1String(kPlayer)));
        return QStringLiteral("the player %1 could not be started").arg(QLatin1String(kPlayer));
    }
    if (!QFileInfo(temporary).isFile()) {
        LogError(QStringLiteral("%1 ended (exit code %2) without writing '%3'; no video was recorded")
                     .arg(QLatin1String(kPlayer)).arg(exitCode).arg(temporary));
        return emptyTimeline ? QStringLiteral("the timeline is empty")
                             : QStringLiteral("the player ended without writing a video (exit code %1)").arg(exitCode);
    }
    return QString();
}

// The second pass. On failure, with an error logged, the reason for the user: the
// temporary file then holds the only copy of the render and stays. "" when ffmpeg made
// the output file.
QString CVideoRecording::combine(const QString &ffmpegPath, const QStringList &arguments, const QString &output,
                                 const QString &temporary)
{
    // An empty program file is treated like a failed start, without trying to run anything.
    const QString program = CChildProgram::programFile(ffmpegPath);
    QProcess ffmpeg;
    // Merged channels let one readAll collect ffmpeg's standard error, where it writes its status,
    // along with its standard output.
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    if (!program.isEmpty())
        ffmpeg.start(program, arguments, QIODevice::ReadWrite);
    if (program.isEmpty() || !ffmpeg.waitForStarted(-1)) {
        LogError(QStringLiteral("Could not start ffmpeg '%1'; the recording is kept in '%2'").arg(ffmpegPath, temporary));
        return QStringLiteral("ffmpeg could not be started: %1").arg(ffmpegPath);
    }
    // ffmpeg asks on its standard input before it overwrites a file: never let it wait.
    ffmpeg.closeWriteChannel();
    // Waits with no timeout, however long the copy takes.
    ffmpeg.waitForFinished(-1);
    logOutput(ffmpeg.readAll());

    const bool crashed = ffmpeg.exitStatus() != QProcess::NormalExit;
    // Even exit code 0 counts as a failure when no output file exists.
    if (crashed || ffmpeg.exitCode() != 0 || !QFileInfo(output).isFile()) {
        const QString how = crashed ? QStringLiteral("crashed")
                                    : QStringLiteral("ended with exit code %1").arg(ffmpeg.exitCode());
        LogError(QStringLiteral("ffmpeg failed (%1) to create '%2'; the recording is kept in '%3'")
                     .arg(how, output, temporary));
        return crashed || ffmpeg.exitCode() != 0 ? QStringLiteral("ffmpeg failed (%1)").arg(how)
                                                 : QStringLiteral("ffmpeg wrote no video file");
    }
    return QString();
}

void CVideoRecording::viewVideo(const CPlaylistViewModel *playlist)
{
    // Without a playlist nothing is opened.
    if (playlist)
        QDesktopServices::openUrl(QUrl::fromLocalFile(outputFile(playlist)));
}

void CVideoRecording::openVideoFolder(const CPlaylistViewModel *playlist)
{
    if (playlist)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(outputFile(playlist)).absolutePath()));
}
