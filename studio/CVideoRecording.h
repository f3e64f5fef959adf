#pragma once

#include <QString>
#include <QStringList>

class CPlaylistViewModel;

// Turns a timeline playlist into a video file in two passes, and opens the result.
// The passes themselves run in CVideoRecordingJob; this class holds the rules: where the
// video goes and what the player and ffmpeg are given.
//
// First the player "Velmor.exe" renders the playlist into a temporary AVI file next to
// the output file; then ffmpeg copies that video stream into the output file and, when
// the playlist names a music file, adds the music limited to the recording's length.
// A preview recording is half the playlist's size; a final one full size.
//
// Where the video goes: the playlist's recordOutputFile, or "<playlist base name>.avi"
// when that is empty; a relative path counts from the playlist file's folder. The music
// file is found the same way, and both programs get it as an absolute path.
//
// Formats (the playlist's recordFormat): "copy", the default, copies the render's video
// stream and the music as they are; "mp4" encodes H.264 + AAC into an MP4 file for
// sharing (the video file then ends in ".mp4"), at the playlist's recordQuality.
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
        bool cancelled = false;
    };

    // Opens the output file with the desktop's default application.
    static void viewVideo(const CPlaylistViewModel *playlist);
    // Opens the folder holding the output file with the desktop's file manager.
    static void openVideoFolder(const CPlaylistViewModel *playlist);

    static QString outputFile(const CPlaylistViewModel *playlist);
    static QString temporaryFile(const QString &outputFile);
    static QStringList playerArguments(const CPlaylistViewModel *playlist, bool final, bool randomizeScenes);
    // The music file as the player and ffmpeg get it, or "" for none.
    static QString musicFile(const CPlaylistViewModel *playlist);
    static bool exportsMp4(const CPlaylistViewModel *playlist);
    // The second pass: the stream copy, or the MP4 encoding.
    static QStringList ffmpegArguments(const CPlaylistViewModel *playlist, const QString &outputFile);
    static QStringList mp4Arguments(const CPlaylistViewModel *playlist, const QString &outputFile);
    static QStringList secondPassArguments(const CPlaylistViewModel *playlist, const QString &outputFile);
    static int mp4QualityFactor(const QString &quality);

private:
    static QString inPlaylistFolder(const CPlaylistViewModel *playlist, const QString &path);
    static QStringList inputArguments(const CPlaylistViewModel *playlist, const QString &outputFile);

};
