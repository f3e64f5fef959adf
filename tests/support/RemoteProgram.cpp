/*
 * Drives a real program from a test through files and its console output. writeBundle() fills the
 * QML template and compiles it with VELMOR_RCC into the working folder, and start() launches the
 * program offscreen and waits for READY. Each call() or quit() writes the next numbered script
 * into the commands folder, the QML timer runs those scripts in number order, and waitForLine()
 * finds the matching REPLY line in the collected output. m_calls and the QML counter both start at
 * 1, so every script must go through these methods, after start().
 */
#include "tests/support/RemoteProgram.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUrl>

namespace {

// Polls the command folder for "<n>.js", runs it and reports "REPLY <n> <json>".
const char *const kMainQml = R"(import QtQuick 2.12
import QtQuick.Window 2.12
import Velmor 1.0

Window {
    id: root
    width: 400
    height: 300
    visible: true
    readonly property var vm: @SINGLETON@
    property int next: 1

    function read(url) {
        var request = new XMLHttpRequest()
        request.open("GET", url, false)
        try { request.send() } catch (e) { return "" }
        return request.responseText
    }

    Timer {
        interval: 20
        repeat: true
        running: true
        onTriggered: {
            var script = root.read("@COMMANDS@/" + root.next + ".js")
            if (!script)
                return
            var id = root.next++
            var reply
            try {
                reply = { value: new Function("vm", "root", script)(root.vm, root) }
            } catch (e) {
                reply = { error: String(e) }
            }
            console.log("REPLY " + id + " " + JSON.stringify(reply))
        }
    }
    Component.onCompleted: console.log("READY")
}
)";

// Creates the parent folder first; true only when every byte was written and commit() put the file
// in place.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path); // the program never reads half a command
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

RemoteProgram::RemoteProgram(const QString &program, const QString &workFolder)
    : m_program(program)
    , m_work(workFolder)
{
    // One stream holds whatever the program prints, so READY and REPLY lines are found whichever
    // channel console.log uses.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

RemoteProgram::~RemoteProgram()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool RemoteProgram::writeBundle()
{
    const bool studio = m_program == QLatin1String("Velmor.Studio");
    QByteArray qml(kMainQml);
    qml.replace("@SINGLETON@", studio ? "MainViewModel" : "ConfigViewModel");
    // A file URL, because the QML reads commands with XMLHttpRequest; start() allows such file
    // reads through QML_XHR_ALLOW_FILE_READ.
    qml.replace("@COMMANDS@", QUrl::fromLocalFile(m_work + "/commands").toEncoded());
    const QString src = m_work + "/bundle-src";
    if (!writeFile(src + "/qml/Main.qml", qml)
        || !writeFile(src + "/bundle.qrc", "<RCC><qresource prefix=\"/\"><file>qml/Main.qml</file></qresource></RCC>"))
        return false;
    return QProcess::execute(VELMOR_RCC, {"-binary", src + "/bundle.qrc", "-o", m_work + "/" + m_program + ".rcc"})
        == 0;
}

bool RemoteProgram::start(const QString &appPath, const QString &userPath, const QStringList &arguments)
{
    if (!QDir().mkpath(m_work + "/commands") || !writeBundle())
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMOR_APP_PATH", appPath);
    env.insert("VELMOR_USER_PATH", userPath);
    env.insert("VELMOR_NO_DIALOGS", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QML_DISABLE_DISK_CACHE", "1");
    env.insert("QML_XHR_ALLOW_FILE_READ", "1");
    env.remove("DISPLAY");
    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(m_work);
    m_process.start(QStringLiteral(VELMOR_BIN_DIR "/") + m_program, arguments);
    QString rest;
    // READY comes from Component.onCompleted; the program gets up to 60 s to print it.
    return m_process.waitForStarted() && waitForLine("READY", &rest, 60000);
}

bool RemoteProgram::waitForLine(const QString &prefix, QString *rest, int timeoutMs)
{
    // Appends new output to m_output, which output() also returns, and looks for prefix anywhere
    // in each complete line. Example: prefix "REPLY 3 " and the line "REPLY 3 {"value":5}" give
    // rest {"value":5}, and the trailing space keeps a "REPLY 31 " line from matching. A last line
    // still missing its newline is checked once the newline arrives.
    QDeadlineTimer deadline(timeoutMs);
    int searched = 0;
    while (true) {
        m_output += QString::fromLocal8Bit(m_process.readAll());
        for (int end; (end = m_output.indexOf('\n', searched)) >= 0; searched = end + 1) {
            const QString line = m_output.mid(searched, end - searched);
            const int at = line.indexOf(prefix);
            if (at >= 0) {
                *rest = line.mid(at + prefix.size());
                return true;
            }
        }
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return false;
        m_process.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 200)));
    }
}

QJsonValue RemoteProgram::call(const QString &script, int timeoutMs)
{
    // The id must match the QML counter, which runs 1.js, 2.js and so on in order.
    const int id = ++m_calls;
    if (!writeFile(m_work + "/commands/" + QString::number(id) + ".js", script.toUtf8()))
        return QJsonValue(QJsonValue::Undefined);
    QString rest;
    if (!waitForLine(QStringLiteral("REPLY %1 ").arg(id), &rest, timeoutMs)) {
        qWarning("%s gave no answer to: %s", qPrintable(m_program), qPrintable(script));
        return QJsonValue(QJsonValue::Undefined);
    }
    // The reply is {value} or {error}; when the script returns undefined, JSON.stringify drops
    // value, so this returns Undefined too.
    const QJsonObject reply = QJsonDocument::fromJson(rest.toUtf8()).object();
    if (reply.contains("error"))
        qWarning("%s: %s threw %s", qPrintable(m_program), qPrintable(script),
                 qPrintable(reply.value("error").toString()));
    return reply.value("value");
}

bool RemoteProgram::quit(int timeoutMs)
{
    // Qt.quit() takes the next id like any script; no REPLY is awaited, only the end of the
    // process, and its last output is still collected for output().
    const int id = ++m_calls;
    writeFile(m_work + "/commands/" + QString::number(id) + ".js", "Qt.quit()");
    const bool ended = m_process.waitForFinished(timeoutMs);
    m_output += QString::fromLocal8Bit(m_process.readAll());
    return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}
