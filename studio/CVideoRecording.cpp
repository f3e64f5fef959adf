#include "studio/CVideoRecording.h"

#include "playlists/CPlaylistViewModel.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

// A number as the player reads it: at most 6 significant digits, no trailing zeros.
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

QString CVideoRecording::outputFile(const CPlaylistViewModel *playlist)
{
    const QFileInfo playlistFile(playlist->filepath());
    QString output = playlist->recordOutputFile();
    if (output.isEmpty())
        output = playlistFile.baseName() + QStringLiteral(".avi"); // up to the first "."
    if (exportsMp4(playlist)) {
        // An MP4 is named for what it is, whatever name the copied video would have had.
        const QString suffix = QFileInfo(output).suffix();
        if (suffix.isEmpty())
            output += QStringLiteral(".mp4");
        else if (suffix.compare(QLatin1String("mp4"), Qt::CaseInsensitive) != 0)
            output = output.left(output.size() - suffix.size()) + QStringLiteral("mp4");
    }
    return inPlaylistFolder(playlist, output);
}

// A relative path counts from the playlist file's folder.
QString CVideoRecording::inPlaylistFolder(const CPlaylistViewModel *playlist, const QString &path)
{
    if (!QDir::isRelativePath(path))
        return path;
    return QDir::cleanPath(QDir(QFileInfo(playlist->filepath()).absolutePath()).filePath(path));
}

QString CVideoRecording::musicFile(const CPlaylistViewModel *playlist)
{
    // Always a path in the file system: "-" or "http://x" is a file of that name in the
    // playlist's folder, never standard input or a network address.
    return playlist->musicFile().isEmpty() ? QString() : inPlaylistFolder(playlist, playlist->musicFile());
}

bool CVideoRecording::exportsMp4(const CPlaylistViewModel *playlist)
{
    return playlist->recordFormat() == QLatin1String("mp4");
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
        arguments << QStringLiteral("--music") << musicFile(playlist);
    if (randomizeScenes)
        arguments << QStringLiteral("--rand");
    return arguments;
}

// The render, then the music limited to the recording's length.
QStringList CVideoRecording::inputArguments(const CPlaylistViewModel *playlist, const QString &outputFile)
{
    const QStringList render = {QStringLiteral("-i"), temporaryFile(outputFile)};
    if (playlist->musicFile().isEmpty())
        return render;
    return render + QStringList{QStringLiteral("-t"), QString::number(playlist->totalDuration()),
                                QStringLiteral("-i"), musicFile(playlist)};
}

QStringList CVideoRecording::ffmpegArguments(const CPlaylistViewModel *playlist, const QString &outputFile)
{
    QStringList arguments = inputArguments(playlist, outputFile) << QStringLiteral("-c:v") << QStringLiteral("copy");
    if (!playlist->musicFile().isEmpty())
        arguments << QStringLiteral("-c:a") << QStringLiteral("copy");
    return arguments << outputFile;
}

int CVideoRecording::mp4QualityFactor(const QString &quality)
{
    // x264's constant rate factor: lower is better and larger.
    if (quality == QLatin1String("high"))
        return 18;
    if (quality == QLatin1String("small"))
        return 28;
    return 23; // "standard", and any value this version does not know
}

QStringList CVideoRecording::mp4Arguments(const CPlaylistViewModel *playlist, const QString &outputFile)
{
    QStringList arguments = inputArguments(playlist, outputFile);
    arguments << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
              << QStringLiteral("fast") << QStringLiteral("-crf")
              << QString::number(mp4QualityFactor(playlist->recordQuality()))
              // The pixel format every player and web site plays.
              << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
    if (!playlist->musicFile().isEmpty())
        arguments << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a") << QStringLiteral("192k");
    // The index first, so that a video starts playing before it is fully downloaded.
    return arguments << QStringLiteral("-movflags") << QStringLiteral("+faststart") << outputFile;
}

QStringList CVideoRecording::secondPassArguments(const CPlaylistViewModel *playlist, const QString &outputFile)
{
    return exportsMp4(playlist) ? mp4Arguments(playlist, outputFile) : ffmpegArguments(playlist, outputFile);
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
