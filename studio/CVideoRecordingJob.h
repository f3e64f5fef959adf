#pragma once

#include "studio/CVideoRecording.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

class CPlaylistViewModel;

// One recording of a timeline playlist, from the player's render to the finished video:
// the only place where the passes run, whichever way the recording was asked for.
//
// The player and ffmpeg run as asynchronous processes, so the event loop keeps running
// and the job reports its pass, frames and times as they change. waitForFinished()
// instead drives the same processes with blocking waits (the event loop does not run),
// for callers that want the recording done when the call returns.
//
// Passes: Rendering (the player writes "<video>.tmp.avi" and prints "progress DONE TOTAL"
// lines), then Combining (ffmpeg copies the video and adds the music) or, for the MP4
// export, Encoding (ffmpeg encodes H.264 + AAC). While ffmpeg writes the video file, an
// earlier video of that name waits under "<video>.old": it is removed when the new video
// is complete and put back when the job fails or is cancelled, so a video is only ever
// replaced by a finished one.
//
// Cancel ends the running child, removes the partial render and the partial video and
// puts the earlier video back. Destroying a running job cancels it.
class CVideoRecordingJob : public QObject
{
    Q_OBJECT

public:
    enum class Pass { None, Rendering, Combining, Encoding };
    Q_ENUM(Pass)

    explicit CVideoRecordingJob(QObject *parent = nullptr);
    ~CVideoRecordingJob() override;

    // Saves the playlist (the player reads its file) and starts the first pass. False when
    // the job ended at once (result() says why) or another recording of this job runs.
    bool start(CPlaylistViewModel *playlist, bool final, bool randomizeScenes, const QString &ffmpegPath);
    // Blocks until the job has ended.
    void waitForFinished();
    void cancel();

    bool isRunning() const { return m_pass != Pass::None; }
    Pass pass() const { return m_pass; }
    double progress() const;  // 0 to 1 over all passes
    int framesDone() const { return m_framesDone; }
    int framesTotal() const { return m_framesTotal; }
    qint64 elapsedMs() const; // of the running job, or the whole of the last one
    qint64 remainingMs() const; // -1 while there is too little to go on
    // The playlist being recorded; null when none is (or it was deleted meanwhile).
    CPlaylistViewModel *playlist() const { return m_playlist; }
    const CVideoRecording::Result &result() const { return m_result; }

Q_SIGNALS:
    void progressChanged(); // frames, times or progress
    void passChanged();
    void finished(); // result() holds how it ended

private:
    void startRender();
    void onPlayerOutput();
    void onPlayerFinished(int exitCode, QProcess::ExitStatus status);
    void startFfmpeg();
    void onFfmpegOutput();
    void onFfmpegFinished(int exitCode, QProcess::ExitStatus status);
    void onStartFailed(QProcess *process);
    void setPass(Pass pass);
    void setFramesDone(int frames);
    void putEarlierVideoAside();
    void restoreEarlierVideo();
    void fail(const QString &reason, const QString &keptFile = QString());
    void succeed();
    void end();
    QProcess *runningProcess() const;

    // What this recording does, fixed at its start.
    QPointer<CPlaylistViewModel> m_playlist;
    bool m_final = false;
    bool m_encode = false; // the MP4 export: the second pass encodes
    QString m_ffmpegPath;
    QString m_output;
    QString m_temporary;
    QString m_earlier; // the earlier video, while ffmpeg writes a new one; "" when none
    QStringList m_playerArguments;
    QStringList m_ffmpegArguments;

    Pass m_pass = Pass::None;
    int m_framesDone = 0;
    int m_framesTotal = 0;
    QElapsedTimer m_clock;
    qint64 m_elapsedAtEnd = 0;
    QTimer m_tick; // elapsed and remaining time move on between progress lines
    QByteArray m_playerLine; // a progress line not yet ended
    QByteArray m_ffmpegOutput;
    // The processes live as long as the job: a handler never destroys the process
    // whose signal (or blocking wait) called it.
    std::unique_ptr<QProcess> m_player;
    std::unique_ptr<QProcess> m_ffmpeg;
    CVideoRecording::Result m_result;
};
