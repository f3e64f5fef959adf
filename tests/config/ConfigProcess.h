#pragma once

// Runs the real Velmor.Config from the build's installation folder against a test
// installation, with the stand-in user interface bundle as its working folder.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ConfigRun
{
    bool finished = false;
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString out;
    QString err;
};

enum class Display { None, X11 };

// appPath/userPath: [apppath] and [userpath]. Display::None runs offscreen without $DISPLAY,
// so that no window search reaches an X server that other tests share; Display::X11 runs
// on the X server of $DISPLAY.
inline QProcessEnvironment configEnvironment(const QString &appPath, const QString &userPath, Display display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMOR_APP_PATH"), appPath);
    env.insert(QStringLiteral("VELMOR_USER_PATH"), userPath);
    env.insert(QStringLiteral("VELMOR_NO_DIALOGS"), QStringLiteral("1"));
    // The stand-in bundles all hold "qrc:/qml/Main.qml", and files checked out together
    // carry the same time stamp: Qt's compiled-QML cache would hand one bundle's code to
    // the other.
    env.insert(QStringLiteral("QML_DISABLE_DISK_CACHE"), QStringLiteral("1"));
    if (display == Display::None) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("DISPLAY"));
    } else {
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }
    return env;
}

// Runs the program to its end with the stand-in interface that reports and quits.
inline ConfigRun runConfig(const QStringList &arguments, const QString &appPath, const QString &userPath,
                           Display display = Display::None, int timeoutMs = 60000)
{
    QProcess process;
    process.setProcessEnvironment(configEnvironment(appPath, userPath, display));
    process.setWorkingDirectory(QStringLiteral(VELMOR_CONFIG_PROBE_DIR));
    process.start(QStringLiteral(VELMOR_BIN_DIR "/Velmor.Config"), arguments);
    ConfigRun run;
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitCode();
    run.exitStatus = process.exitStatus();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// What a run left for QML, as the stand-in interface reports it.
inline bool windowShown(const ConfigRun &run)
{
    return run.err.contains(QLatin1String("window shown"));
}

inline bool listsScene(const ConfigRun &run, const QString &path)
{
    return run.err.contains(QStringLiteral("scene: ") + path + QLatin1Char('\n'));
}
