#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Starts the programs the front-ends run: the player "Velmor.exe" and ffmpeg.
//
// Callers name a program as they log it and pass it on, e.g. the bare "Velmor.exe".
// Which file actually runs:
//   - a name with a "/" in it (a configured path such as "/usr/bin/ffmpeg"): that file;
//   - the player "Velmor.exe": "[apppath]Velmor.exe" when that file exists (the
//     installation folder comes first, as Windows looks in the starting program's own
//     folder first), else as any other bare name;
//   - any other bare name (such as the default ffmpeg path "ffmpeg"): looked up in the
//     absolute folders of PATH.
// A file that merely lies in the working folder is never run for a bare name.
class CChildProgram
{
public:
    static const QString PlayerName; // "Velmor.exe"

    // The file that runs for program, or an empty string when a bare name is not found.
    static QString programFile(const QString &program);

    // Starts program without waiting (the caller does not look at the result; it is
    // false when the program could not be found or started). An empty workingDir
    // keeps the current working folder.
    static bool startDetached(const QString &program, const QStringList &arguments,
                              const QString &workingDir = QString());

    // Runs program and waits until it ends. Returns its exit code, -2 when it could
    // not be started and -1 when it crashed (the codes of QProcess::execute). When
    // mergedOutput is given it receives standard output and standard error merged;
    // otherwise both go to this process's own channels.
    static int execute(const QString &program, const QStringList &arguments,
                       const QString &workingDir = QString(),
                       QByteArray *mergedOutput = nullptr);

    // [apppath]: the engine's installation folder when the engine application object
    // exists, else $VELMOR_APP_PATH, else the folder of the running executable; with a
    // trailing "/".
    static QString appPath();
};
