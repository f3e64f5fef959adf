#pragma once

#include <QString>
#include <QStringList>

class CPlaylistViewModel;

// Turns a timeline playlist into a video file in two passes, and opens the result.
//
// First the player "Velmor.exe" renders the playlist into a temporary AVI file next to
// the output file; then ffmpeg copies that video stream into the output file and, when
// the playlist names a music file, adds the music limited to the recording's length.
// A preview recording is half the playlist's size; a final one full size.
//
// Where the video goes: the playlist's recordOutputFile, or "<playlist base name>.avi"
// when that is empty; a relative path counts from the playlist file's folder.
//
// The folder of the output file is made when it does not exist yet.
//
// Everything is logged. A recording that fails is never logged as done, and the
// temporary file, which may then hold the only copy of the render, is kept:
//   - the player cannot be started, or ends without writing the temporary file: the
//     earlier output file is left alone;
//   - ffmpeg cannot be started, ends with an error or writes no output file.
// ffmpeg's standard input is closed at once, so it can never wait for an answer.
//
// Every recording ends with a Result: ok only when ffmpeg ended with status 0 and the
// output file exists; otherwise the reason in a user's words and the file that holds the
// render, if one was kept.
class CVideoRecording
{
public:
    struct Result
    {
        bool ok = false;
        QString message;    // "Video recorded: /v/show.avi", or why it failed
        QString outputFile; // the video file this recording writes
        QString keptFile;   // after a failure: the render that was kept, or ""
    };

    // Blocks until the player and ffmpeg have finished.
    static Result record(CPlaylistViewModel *playlist, bool final, bool randomizeScenes, const QString &ffmpegPath);
    // Opens the output file with the desktop's default application.
    static void viewVideo(const CPlaylistViewModel *playlist);
    // Opens the folder holding the output file with the desktop's file manager.
    static void openVideoFolder(const CPlaylistViewModel *playlist);

    static QString outputFile(const CPlaylistViewModel *playlist);
    static QString temporaryFile(const QString &outputFile);
    static QStringList playerArguments(const CPlaylistViewModel *playlist, bool final, bool randomizeScenes);
    static QStringList ffmpegArguments(const CPlaylistViewModel *playlist, const QString &outputFile);

private:
    static QString renderVideo(const QStringList &arguments, const QString &temporary, bool emptyTimeline);
    static QString combine(const QString &ffmpegPath, const QStringList &arguments, const QString &output,
                           const QString &temporary);
};
