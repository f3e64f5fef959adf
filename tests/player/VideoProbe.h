/*
 * Runs ffprobe on one file and reads its JSON report into the fields the tests check: the video
 * stream's codec, size and counted frames, whether there is an audio stream and its codec, and the
 * file's duration. A run that fails or times out gives a default probe with ok false.
 */
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// What ffprobe reports about a video file: its streams and its length.
struct VideoProbe
{
    bool ok = false;
    QString videoCodec;
    int width = 0;
    int height = 0;
    int frames = 0;      // frames of the video stream
    bool hasAudio = false;
    QString audioCodec;
    double seconds = 0;  // length of the file

    static VideoProbe of(const QString &file)
    {
        QProcess ffprobe;
        ffprobe.start(QStringLiteral("ffprobe"),
                      {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                       QStringLiteral("-show_entries"),
                       QStringLiteral("stream=codec_type,codec_name,width,height,nb_read_frames:format=duration"),
                       QStringLiteral("-of"), QStringLiteral("json"), file});
        VideoProbe probe;
        // Waits up to 60 seconds, because -count_frames makes ffprobe decode the whole stream. A
        // timeout or a non-zero exit returns the default probe.
        if (!ffprobe.waitForFinished(60000) || ffprobe.exitCode() != 0)
            return probe;
        const QJsonObject root = QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
        for (const QJsonValue &value : root.value(QStringLiteral("streams")).toArray()) {
            const QJsonObject stream = value.toObject();
            if (stream.value(QStringLiteral("codec_type")).toString() == QLatin1String("audio")) {
                probe.hasAudio = true;
                probe.audioCodec = stream.value(QStringLiteral("codec_name")).toString();
            } else if (stream.value(QStringLiteral("codec_type")).toString() == QLatin1String("video")) {
                probe.videoCodec = stream.value(QStringLiteral("codec_name")).toString();
                probe.width = stream.value(QStringLiteral("width")).toInt();
                probe.height = stream.value(QStringLiteral("height")).toInt();
                // nb_read_frames is read as a JSON string and converted, so a value of any other
                // JSON type gives 0; with several video streams, the last one wins.
                probe.frames = stream.value(QStringLiteral("nb_read_frames")).toString().toInt();
            }
        }
        probe.seconds = root.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble();
        // An audio-only file reports not ok even when ffprobe succeeded.
        probe.ok = !probe.videoCodec.isEmpty();
        return probe;
    }
};
