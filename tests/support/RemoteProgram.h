#pragma once

#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a real program of build/bin (Velmor.Studio or Velmor.Config) offscreen with a small
// QML bundle that the test then drives: call() hands it a piece of JavaScript, which runs in
// the program's QML with `vm` bound to the main view model, and returns its result. Several
// programs can run at once on one installation, as a user runs them.
class RemoteProgram
{
public:
    // program: "Velmor.Studio" or "Velmor.Config"; workFolder: an empty folder of its own,
    // the program's working folder.
    RemoteProgram(const QString &program, const QString &workFolder);
    ~RemoteProgram(); // kills a program still running

    // Builds the bundle, starts the program on [apppath] appPath and [userpath] userPath
    // and waits until its window is up.
    bool start(const QString &appPath, const QString &userPath, const QStringList &arguments = {});
    // Runs script (a function body: `return ...` gives the result) in the program. An
    // exception thrown there fails the test. Undefined when the program does not answer.
    QJsonValue call(const QString &script, int timeoutMs = 20000);
    // Quits through the QML engine, as closing the window does; true when the program
    // ended normally with exit code 0.
    bool quit(int timeoutMs = 30000);

    QString output() const { return m_output; } // standard error and output so far
    qint64 processId() const { return m_process.processId(); }
    QProcess &process() { return m_process; }

private:
    bool writeBundle();
    bool waitForLine(const QString &prefix, QString *rest, int timeoutMs);

    QString m_program;
    QString m_work;
    QProcess m_process;
    QString m_output;
    int m_calls = 0;
};
