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
// Everything is logged. A recording that fails is never logged as done, and the
// temporary file, which may then hold the only copy of the render, is kept:
//   - the player cannot be started, or ends without writing the temporary file: the
//     earlier output file is left alone;
//   - ffmpeg cannot be started, ends with an error or writes no output file.
// ffmpeg's standard input is closed at once, so it can never wait for an answer.
class CVideoRecording
{
public:
    // Blocks until the player and ffmpeg have finished.
    static void record(CPlaylistViewModel *playlist, bool final, bool randomizeScenes, const QString &ffmpegPath);
    // Opens the output file with the desktop's default application.
    static void viewVideo(const CPlaylistViewModel *playlist);
    // Opens the folder holding the output file with the desktop's file manager.
    static void openVideoFolder(const CPlaylistViewModel *playlist);

    static QString outputFile(const CPlaylistViewModel *playlist);
    static QString temporaryFile(const QString &outputFile);
    static QStringList playerArguments(const CPlaylistViewModel *playlist, bool final, bool randomizeScenes);
    static QStringList ffmpegArguments(const CPlaylistViewModel *playlist, const QString &outputFile);

private:
    static bool renderVideo(const QStringList &arguments, const QString &temporary);
    static bool combine(const QString &ffmpegPath, const QStringList &arguments, const QString &output,
                        const QString &temporary);
};
