#pragma once

#include <QSize>
#include <QString>

class ShowProgram;

// Renders a show program offscreen, frame by frame, and pipes the raw frames to
// ffmpeg (found through PATH), which encodes them as Motion-JPEG into an AVI file.
// No sound: the Studio adds the music in a second ffmpeg pass.
//
// While it records, it prints one line "progress DONE TOTAL" per frame on standard
// output (DONE frames of TOTAL handed to the encoder). A termination request (SIGTERM)
// stops it after the current frame: the encoder is stopped and the partial file removed.
class VideoRecorder
{
public:
    // The frame size used for a requested size: rounded to whole pixels and made
    // even (the encoder's colour subsampling needs even sides), at least 2 × 2.
    static QSize frameSize(double width, double height);

    // Makes SIGTERM stop a recording cleanly (see above) instead of ending the process
    // with the encoder still writing.
    static void stopOnTerminate();

    // Records seconds × fps frames into file (replacing it). False with error set
    // when there is nothing to record, ffmpeg is missing, ffmpeg fails, or the
    // recording was stopped.
    static bool record(const ShowProgram &program, const QString &file, QSize size, double fps,
                       double seconds, QString *error);
};
