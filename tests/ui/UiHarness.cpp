/*
 * Builds a throwaway installation in a temporary folder and runs the built programs against it,
 * collecting their output. A test constructs the harness, calls makeInstallation to copy scenes
 * and playlists into app/, may call makeDriverBundle to compile a test bundle into work/, may set
 * a file size limit or the unprivileged mode, and then calls run. run passes the app/, user/ and
 * player trace paths to the child through its environment. It applies the size limit and the user
 * switch only around the start, and afterwards picks the driver's UITEST lines out of the merged
 * output. Every folder the harness creates lies under m_dir, and a failed preparation step leaves
 * its message in m_error.
 */
#include "UiHarness.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Copies every file below from to the same relative path below to, creating parent folders as it
// goes; empty folders are not recreated, because the iterator lists files only.
bool copyTree(const QString &from, const QString &to)
{
    if (!QFileInfo(from).isDir())
        return false;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(file);
        // QFile::copy does not overwrite, so a target that already exists fails the whole copy.
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

// Creates the parent folders, then truncates or creates the file; true only when every byte was
// written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Escapes &, <, > and quotes so that a file path can stand as the text of a qrc file element.
QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

UiHarness::UiHarness(const QString &program)
    : m_program(program)
{
    // A missing temporary folder makes isValid() false for the harness's whole life.
    if (!m_dir.isValid())
        m_error = "no temporary folder";
}

// This body runs before m_dir's own destructor removes the folder, so write permission is back by
// the time removal starts.
UiHarness::~UiHarness()
{
    // Read-only parts must be writable again for the temporary folder to go.
    if (m_dir.isValid())
        QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), m_dir.path()});
}

bool UiHarness::makeReadOnly(const QString &path)
{
    // QProcess::execute gives chmod's exit code, or a negative value when chmod could not start or
    // crashed, so only a clean exit counts as success.
    return QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a-w"), path}) == 0;
}

// The unprivileged user must own the work folder: it reads everything there, writes where
// the test left write permission, and runs with it as its home.
bool UiHarness::prepareUnprivilegedRun() const
{
    // chown needs root; run calls this only when the effective user is root, and it hands over the
    // whole tree, the player trace file included.
    return QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("65534"), m_dir.path()}) == 0;
}

bool UiHarness::isValid() const
{
    return m_dir.isValid() && m_error.isEmpty();
}

bool UiHarness::makeInstallation()
{
    const QString bin = QStringLiteral(VELMOR_BIN_DIR);
    if (!copyTree(bin + "/scenes", m_dir.filePath("app/scenes"))
        || !copyTree(bin + "/playlists", m_dir.filePath("app/playlists"))
        || !QDir().mkpath(m_dir.filePath("user"))) {
        // Copies already made stay in place; the temporary folder goes with the harness.
        m_error = "cannot copy the demo installation from " + bin;
        return false;
    }
    // Layered timeline entries name their scenes by absolute path: move them along.
    QDirIterator playlists(m_dir.filePath("app/playlists"), {QStringLiteral("*.vxp")}, QDir::Files);
    while (playlists.hasNext()) {
        QFile file(playlists.next());
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QByteArray text = file.readAll();
        file.close();
        // Swaps the build folder's scene prefix for the copy's, so "<bin>/scenes/a" becomes
        // "<root>/app/scenes/a"; each playlist is read and closed first, then rewritten in place.
        text.replace(QByteArray(VELMOR_BIN_DIR "/scenes/"), m_dir.filePath("app/scenes/").toUtf8());
        if (!writeFile(file.fileName(), text)) {
            m_error = "cannot rewrite " + file.fileName();
            return false;
        }
    }
    return true;
}

bool UiHarness::makeDriverBundle(const QString &mode, const QString &shotFile)
{
    const QString drivers = QStringLiteral(VELMOR_SOURCE_DIR "/tests/ui/driver");
    // Any program name other than Velmor.Studio gets the ConfigDriver.
    const QString driverType = m_program == "Velmor.Studio" ? "StudioDriver" : "ConfigDriver";
    const QString work = m_dir.filePath("work");

    // The real entry file becomes the type RealMain; the driver sits inside its window.
    const QByteArray main = "import QtQuick 2.15\n"
                            "RealMain {\n    id: app\n    " + driverType.toUtf8()
                            + " { window: app; mode: \"" + mode.toUtf8() + "\"; shotFile: \""
                            + shotFile.toUtf8() + "\"; mediaFolder: \"" + mediaFolder().toUtf8() + "\" }\n}\n";
    // With mode "flows" and no shot file, the Studio entry reads RealMain { id: app; StudioDriver
    // { window: app; mode: "flows"; shotFile: ""; mediaFolder: "<root>/media" } }.
    if (!writeFile(work + "/gen/Main.qml", main)) {
        m_error = "cannot write the driver's Main.qml";
        return false;
    }

    // The program's own bundle listing (its files, the shared components and the icons
    // where the program expects them), with the driver's entry file in front.
    QFile listing(QStringLiteral(VELMOR_BUNDLE_LISTING_DIR "/") + m_program + ".qrc");
    if (!listing.open(QIODevice::ReadOnly)) {
        m_error = "cannot read the bundle listing " + listing.fileName();
        return false;
    }
    QString qrc = QString::fromUtf8(listing.readAll());
    const QString realMain = QStringLiteral("<file alias=\"qml/Main.qml\">");
    // Exactly one main alias is needed, because the replace below must free that one name for the
    // generated entry file.
    if (qrc.count(realMain) != 1 || !qrc.contains(QStringLiteral("</qresource>"))) {
        m_error = listing.fileName() + " does not list one qml/Main.qml";
        return false;
    }
    // Renamed within the same qml folder, the real entry file becomes available as the type
    // RealMain used by the generated Main.qml.
    qrc.replace(realMain, QStringLiteral("<file alias=\"qml/RealMain.qml\">"));
    QString extra;
    // Every driver file: the drivers, and the step lists a driver takes for some modes.
    for (const QString &name : QDir(drivers).entryList({QStringLiteral("*.qml")}, QDir::Files))
        extra += "<file alias=\"qml/" + name + "\">" + xmlEscaped(drivers + "/" + name) + "</file>\n";
    // The generated wrapper takes over the freed qml/Main.qml alias, so the program starts in the
    // driver's Main.qml.
    extra += "<file alias=\"qml/Main.qml\">" + xmlEscaped(work + "/gen/Main.qml") + "</file>\n";
    // Inserted before the first closing qresource, so the driver files join the first resource
    // section.
    qrc.insert(qrc.indexOf(QStringLiteral("</qresource>")), extra);

    if (!writeFile(work + "/gen/bundle.qrc", qrc.toUtf8())
        || QProcess::execute(VELMOR_RCC, {"-binary", work + "/gen/bundle.qrc", "-o", work + "/" + m_program + ".rcc"}) != 0) {
        m_error = "rcc failed on " + work + "/gen/bundle.qrc";
        return false;
    }
    return true;
}

UiHarness::Run UiHarness::run(bool realBundle, int runMs, bool offscreen) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (offscreen)
        env.insert("QT_QPA_PLATFORM", "offscreen");
    else
        env.remove("QT_QPA_PLATFORM");
    env.insert("VELMOR_NO_DIALOGS", "1");
    // Qt's compiled-QML cache is no part of the programs (and breaks on a full disk).
    env.insert("QML_DISABLE_DISK_CACHE", "1");
    env.insert("VELMOR_APP_PATH", m_dir.filePath("app/"));
    env.insert("VELMOR_USER_PATH", m_dir.filePath("user/"));
    env.insert("VELMOR_PLAYER_TRACE", m_dir.filePath("player-trace.jsonl"));
    process.setProcessEnvironment(env);
    // Merging the channels means run.err holds standard output as well.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(realBundle ? QStringLiteral(VELMOR_BIN_DIR) : m_dir.filePath("work"));

    Run run;
    QString program = QStringLiteral(VELMOR_BIN_DIR "/") + m_program;
    QStringList arguments;
    // Without root the program runs as the current user, and the unprivileged setting has no
    // effect.
    if (m_unprivileged && geteuid() == 0) {
        if (!prepareUnprivilegedRun()) {
            run.err = "cannot hand the work folder to the unprivileged user";
            return run;
        }
        env.insert("HOME", m_dir.path());
        // The process keeps its own copy of the environment, so HOME must be set again.
        process.setProcessEnvironment(env);
        // setpriv switches to user and group 65534 with no supplementary groups, then executes the
        // program.
        arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", program};
        program = QStringLiteral("setpriv");
    }
    // The child inherits the limit; this process writes nothing until it is lifted again.
    rlimit oldLimit {};
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    if (m_fileSizeLimit > 0) {
        rlimit limit = oldLimit;
        // Only the soft limit changes; the hard limit stays as it was.
        limit.rlim_cur = rlim_t(m_fileSizeLimit);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    process.start(program, arguments);
    // The child has already been forked inside start(), so restoring the limit here spares the
    // harness's own later writes.
    if (m_fileSizeLimit > 0)
        setrlimit(RLIMIT_FSIZE, &oldLimit);
    run.started = process.waitForStarted(10000);
    if (!run.started) {
        run.err = process.errorString();
        return run;
    }
    // A timeout leaves finished false and exitCode at -1, since the killed child's code is not
    // read.
    run.finished = process.waitForFinished(runMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(5000);
    } else {
        run.exitCode = process.exitCode();
    }
    run.err = QString::fromLocal8Bit(process.readAll());
    // The report keeps the rest of each line after "UITEST ", so "qml: UITEST PASS catalogue
    // shown" gives "PASS catalogue shown".
    static const QRegularExpression reportLine(QStringLiteral("UITEST (.*)$"));
    for (const QString &line : run.err.split('\n')) {
        const QRegularExpressionMatch m = reportLine.match(line);
        if (m.hasMatch())
            run.report << m.captured(1).trimmed();
    }
    return run;
}

QStringList UiHarness::qmlWarnings(const QString &err)
{
    // A line counts when it matches any of these patterns; ^qml: only at the line start, QML only
    // as a whole word.
    static const QRegularExpression warning(
        QStringLiteral("qrc:/|\\bQML\\b|^qml:|QQml|QQuick|TypeError|ReferenceError|Cannot read property|Binding loop|Unable to assign"));
    QStringList out;
    // Driver reports are excluded, even when they begin with "qml:".
    for (const QString &line : err.split('\n'))
        if (warning.match(line).hasMatch() && !line.contains("UITEST"))
            out << line;
    return out;
}
