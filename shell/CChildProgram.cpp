/*
 * Turns a program name into the file to run and starts it, either detached or waiting for it to
 * end. programFile takes a name containing a slash as given, tries the installed player under
 * appPath for PlayerName, and otherwise searches only absolute PATH folders. When resolution
 * yields an empty string, both start functions log the name and fail.
 */
#include "shell/CChildProgram.h"

#include "engine/CAppTypeQt.h"
#include "shell/CLog.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

bool isRunnableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// PATH lookup over absolute entries only: an empty or relative entry (".") would make a
// file in the working folder win, which is exactly what must not happen.
QString findInPath(const QString &name)
{
    const QStringList entries = QString::fromLocal8Bit(qgetenv("PATH")).split(QLatin1Char(':'));
    for (const QString &entry : entries) {
        if (entry.isEmpty() || QDir::isRelativePath(entry))
            continue;
        const QString candidate = QDir(entry).filePath(name);
        if (isRunnableFile(candidate))
            return candidate;
    }
    return QString();
}

void logNotFound(const QString &program)
{
    LogError(QStringLiteral("Cannot start %1: program not found").arg(program));
}

} // namespace

const QString CChildProgram::PlayerName = QStringLiteral("Velmor.exe");

QString CChildProgram::appPath()
{
    return gApp ? QString(gApp->GetAppPath()) : QString(CAppTypeQt::DefaultAppPath());
}

QString CChildProgram::programFile(const QString &program)
{
    // A path is returned without checking it, so a wrong path shows up as a failed start rather
    // than a not-found log.
    if (program.contains(QLatin1Char('/')))
        return program;
    if (program.isEmpty())
        return QString();
    if (program == PlayerName) {
        // appPath ends with "/", so plain concatenation forms the file path.
        const QString installed = appPath() + program;
        if (isRunnableFile(installed))
            return installed;
    }
    return findInPath(program);
}

bool CChildProgram::startDetached(const QString &program, const QStringList &arguments,
                                  const QString &workingDir)
{
    const QString file = programFile(program);
    if (file.isEmpty()) {
        logNotFound(program);
        return false;
    }
    return QProcess::startDetached(file, arguments, workingDir);
}

int CChildProgram::execute(const QString &program, const QStringList &arguments,
                           const QString &workingDir, QByteArray *mergedOutput)
{
    const QString file = programFile(program);
    if (file.isEmpty()) {
        logNotFound(program);
        return -2;
    }
    QProcess process;
    if (mergedOutput)
        process.setProcessChannelMode(QProcess::MergedChannels);
    else
        process.setProcessChannelMode(QProcess::ForwardedChannels);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(file, arguments);
    // Both waits are unbounded; a child that never ends blocks the caller.
    if (!process.waitForStarted(-1))
        return -2;
    process.waitForFinished(-1);
    // The merged channel is read only after the child has finished.
    if (mergedOutput)
        *mergedOutput = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
