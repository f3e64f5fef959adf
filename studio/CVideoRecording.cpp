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
    return QString::number(value, 'g', 6);
}

void logOutput(const QByteArray &output)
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

} // namespace

QString CVideoRecording::outputFile(const CPlaylistViewModel *playlist)
{
    const QFileInfo playlistFile(playlist->filepath());
    QString output = playlist->recordOutputFile();
    if (output.isEmpty())
        output = playlistFile.baseName() + QStringLiteral(".avi"); // up to the first "."
    if (QDir::isRelativePath(output))
        output = QDir(playlistFile.absolutePath()).filePath(output);
    return output;
}

QString CVideoRecording::temporaryFile(const QString &outputFile)
{
    return QFileInfo(outputFile + QStringLiteral(".tmp.avi")).absoluteFilePath();
}

QStringList CVideoRecording::playerArguments(const CPlaylistViewModel *playlist, bool final, bool randomizeScenes)
{
    const double sizeFactor = final ? 1.0 : 0.5;
    QStringList arguments = {
        QStringLiteral("-r"), temporaryFile(outputFile(playlist)),
        QStringLiteral("--scene"), playlist->filepath(),
        QStringLiteral("--width"), number(double(playlist->recordWidth()) * sizeFactor),
        QStringLiteral("--height"), number(double(playlist->recordHeight()) * sizeFactor),
        QStringLiteral("--rectime"), QString::number(playlist->totalDuration()),
        QStringLiteral("--recfps"), QString::number(playlist->recordFPS()),
    };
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
    if (playlist->musicFile().isEmpty())
        return {QStringLiteral("-i"), temporary, QStringLiteral("-c:v"), QStringLiteral("copy"), outputFile};
    return {QStringLiteral("-i"), temporary,
            QStringLiteral("-t"), QString::number(playlist->totalDuration()),
            QStringLiteral("-i"), playlist->musicFile(),
            QStringLiteral("-c:v"), QStringLiteral("copy"), QStringLiteral("-c:a"), QStringLiteral("copy"),
            outputFile};
}

void CVideoRecording::record(CPlaylistViewModel *playlist, bool final, bool randomizeScenes, const QString &ffmpegPath)
{
    if (!playlist)
        return;
    playlist->save(true); // the player reads the playlist file
    const QString output = outputFile(playlist);
    const QString temporary = temporaryFile(output);

    if (!renderVideo(playerArguments(playlist, final, randomizeScenes), temporary))
        return;

    QFile::remove(output);
    const QStringList arguments = ffmpegArguments(playlist, output);
    Log(QStringLiteral("Combing audio and video. Executing ffmpeg.exe ") + arguments.join(QLatin1Char(' ')));
    if (!combine(ffmpegPath, arguments, output, temporary))
        return;

    QFile::remove(temporary);
    Log(QStringLiteral("Done creating video: ") + output);
}

// The first pass. False, with an error logged, when there is nothing to go on with:
// then the earlier output file must stay, as no new video replaces it.
bool CVideoRecording::renderVideo(const QStringList &arguments, const QString &temporary)
{
    Log(QStringLiteral("Executing ") + QLatin1String(kPlayer) + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
    // A render left from an earlier failed run must not pass for this run's.
    QFile::remove(temporary);
    const int exitCode = CChildProgram::execute(QLatin1String(kPlayer), arguments);
    if (exitCode == -2) {
        LogError(QStringLiteral("Could not start %1; no video was recorded").arg(QLatin1String(kPlayer)));
        return false;
    }
    if (!QFileInfo(temporary).isFile()) {
        LogError(QStringLiteral("%1 ended (exit code %2) without writing '%3'; no video was recorded")
                     .arg(QLatin1String(kPlayer)).arg(exitCode).arg(temporary));
        return false;
    }
    return true;
}

// The second pass. False, with an error logged, when ffmpeg did not make the output
// file; the temporary file then holds the only copy of the render and stays.
bool CVideoRecording::combine(const QString &ffmpegPath, const QStringList &arguments, const QString &output,
                              const QString &temporary)
{
    const QString program = CChildProgram::programFile(ffmpegPath);
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    if (!program.isEmpty())
        ffmpeg.start(program, arguments, QIODevice::ReadWrite);
    if (program.isEmpty() || !ffmpeg.waitForStarted(-1)) {
        LogError(QStringLiteral("Could not start ffmpeg '%1'; the recording is kept in '%2'").arg(ffmpegPath, temporary));
        return false;
    }
    // ffmpeg asks on its standard input before it overwrites a file: never let it wait.
    ffmpeg.closeWriteChannel();
    ffmpeg.waitForFinished(-1);
    logOutput(ffmpeg.readAll());

    const bool crashed = ffmpeg.exitStatus() != QProcess::NormalExit;
    if (crashed || ffmpeg.exitCode() != 0 || !QFileInfo(output).isFile()) {
        const QString how = crashed ? QStringLiteral("crashed")
                                    : QStringLiteral("ended with exit code %1").arg(ffmpeg.exitCode());
        LogError(QStringLiteral("ffmpeg failed (%1) to create '%2'; the recording is kept in '%3'")
                     .arg(how, output, temporary));
        return false;
    }
    return true;
}

void CVideoRecording::viewVideo(const CPlaylistViewModel *playlist)
{
    if (playlist)
        QDesktopServices::openUrl(QUrl::fromLocalFile(outputFile(playlist)));
}

void CVideoRecording::openVideoFolder(const CPlaylistViewModel *playlist)
{
    if (playlist)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(outputFile(playlist)).absolutePath()));
}
