// Velmor.exe, the stand-in player. Shows a scene, a layered scene text or a playlist
// in a window (-s, -f, -v, -w or -<mode>), or records it into an AVI file (-r FILE).

#include "engine/CAppTypeQt.h"
#include "engine/CFileNameCodec.h"
#include "engine/CPath.h"
#include "shell/CLog.h"
#include "tools/player/PlayerOptions.h"
#include "tools/player/PlayerTrace.h"
#include "tools/player/PlayerWindow.h"
#include "tools/player/ShowProgram.h"
#include "tools/player/VideoRecorder.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

QStringList rawArguments(int argc, char **argv)
{
    // Read before QGuiApplication, which removes the options it knows itself.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void printError(const QString &message)
{
    std::fprintf(stderr, "Velmor.exe: %s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    CFileNameCodec::install(); // before the arguments' file names are decoded
    const QStringList arguments = rawArguments(argc, argv);
    PlayerTrace::recordStart(arguments);
    const PlayerOptions options = PlayerOptions::parse(arguments);
    const bool recording = options.action == PlayerOptions::Action::Record;
    if (recording)
        qputenv("QT_QPA_PLATFORM", "offscreen"); // a recording never opens a window

    QGuiApplication app(argc, argv);
    // The window class by which the Configuration program finds a running player
    // (X11 WM_CLASS is built from the application name).
    QGuiApplication::setApplicationName(QStringLiteral("VXClass"));
    CLog log;
    CAppTypeQt engine(&log, QStringLiteral("logplayer.txt"));
    gApp = &engine;
    Log(QStringLiteral("Velmor.exe ") + arguments.join(QLatin1Char(' ')));

    ShowProgram program;
    QString error;
    const auto resolve = [&engine](const QString &path) { return QString(engine.ResolvePath(CPath(path))); };
    if (!program.build(options.scene, resolve, options.randomize, &error)) {
        LogError(error);
        printError(error);
        return 2;
    }

    if (recording) {
        VideoRecorder::stopOnTerminate();
        const double seconds = options.recordSeconds >= 0 ? options.recordSeconds : program.totalSeconds();
        const QSize size = VideoRecorder::frameSize(options.width, options.height);
        if (!VideoRecorder::record(program, options.recordFile, size, options.fps, seconds, &error)) {
            LogError(error);
            printError(error);
            return 1;
        }
        return 0;
    }

    PlayerWindow window(program, options.isVr());
    window.show();
    return app.exec();
}
