// The Debian package as a user gets it: made from this build with CPack and unpacked into
// a temporary root. Its desktop integration is checked with the freedesktop tools
// (desktop-file-validate, appstreamcli, update-mime-database and xdg-mime against a
// temporary XDG data folder), its declared dependencies against what the user interfaces
// import, its maintainer scripts with stand-ins for the tools they call, and the installed
// programs are started from "/" through their menu entries on an X server of the test's own.

#include "tests/config/PrivateXServer.h"
#include "tests/support/PictureFigures.h"
#include "tests/support/ShellScript.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/XServer.h"

#include <quazip.h>
#include <quazipfile.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Outcome of one child process, filled by runProgram and read by the tests' checks and failure
// messages.
struct Run
{
    // False when the timeout ran out or the program could not be started.
    bool finished = false;
    // Stays -1 unless the process exited normally, so a crash or a kill is not read as exit code
    // 0.
    int exitCode = -1;
    QString out;
    QString err;
    // Standard output followed by standard error, not interleaved; used as the text of failure
    // messages.
    QString all() const { return out + err; }
};

// Runs a program with env as its whole environment and waits at most timeoutMs, two minutes by
// default. A program still running then is killed and waited for, so no child outlives the call,
// and its output is read only after it has ended.
Run runProgram(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
               int timeoutMs = 120000)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Run run;
    // waitForFinished returns false on timeout, and also when the program never started, so both
    // cases leave finished false.
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    // A kill from above ends with QProcess::CrashExit, so such a run reports -1 whatever exit code
    // QProcess holds.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The whole file, or an empty array when it cannot be opened, so a missing file reads as empty
// text and the caller's own check fails instead.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value of key in a desktop entry's main group (our entries use no quoting).
QString desktopValue(const QString &entryFile, const QString &key)
{
    // The first line in the file that starts with key and "=" wins, whatever group it is in;
    // "Exec" does not match "TryExec=" or "Exec[de]=", and a line "Icon=foo" gives "foo".
    for (const QString &line : QString::fromUtf8(readFile(entryFile)).split('\n')) {
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    // Empty both when the key is absent and when the file cannot be read.
    return QString();
}

// A ZIP archive with one text member: any archive, not a scene.
bool writePlainZip(const QString &path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    QuaZipFile member(&zip);
    // The member holds one line that is no scene, so fileTypes can check that such an archive
    // without a suffix is typed as a plain ZIP file.
    const bool ok = member.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("notes.txt")))
        && member.write("not a scene\n") > 0;
    member.close();
    zip.close();
    // Closing writes the archive's directory, so its errors only show in getZipError after
    // close().
    return ok && zip.getZipError() == ZIP_OK;
}

// The picture of a window through the X server of $DISPLAY; null when it cannot be read.
QImage grabWindow(xcb_window_t window)
{
    // A connection of its own to the display in $DISPLAY, closed again before returning.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    QImage image;
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (geometry) {
        // Asks for the whole window from its origin at the size just read, in Z-pixmap layout with
        // every plane (~0u).
        xcb_get_image_reply_t *reply = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width,
                          geometry->height, ~0u),
            nullptr);
        // Only depth 24 with exactly 4 bytes per pixel fits QImage::Format_RGB32; an 800x600
        // window must give 1920000 bytes, and any other size or depth leaves the image null.
        if (reply && reply->depth == 24
            && xcb_get_image_data_length(reply) == geometry->width * geometry->height * 4) {
            // The QImage only wraps the reply's buffer; copy() gives it pixels of its own before
            // the reply is freed below.
            image = QImage(xcb_get_image_data(reply), geometry->width, geometry->height, QImage::Format_RGB32)
                        .copy();
        }
        // xcb replies are malloc'd and belong to the caller; free is also harmless when reply is
        // null.
        free(reply);
        free(geometry);
    }
    xcb_disconnect(connection);
    return image;
}

} // namespace

// Qt Test runs initTestCase first, then each other private slot once per row of its _data slot.
// initTestCase builds the package, stores its path in m_deb, unpacks its files under root() and
// its control files under control/ in m_dir, and every later test reads from these.
class TestPackage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void packageFileAndFields();
    void installedFilesBelongToRootAndAreReadOnlyForUsers();
    void installedPlaylistsNameInstalledScenes();
    void desktopEntries_data();
    void desktopEntries();
    void metainfo_data();
    void metainfo();
    void fileTypes_data();
    void fileTypes();
    void scenePackagesOpenWithTheImportEntry();
    void dependencies_data();
    void dependencies();
    void everyImportedQmlModuleComesFromADependency();
    void maintainerScriptsRefreshAndNeverFail_data();
    void maintainerScriptsRefreshAndNeverFail();
    void studioFromRootShowsTheScenes();
    void configFromRoot_data();
    void configFromRoot();

private:
    // A path inside the unpacked package; root("usr/bin/x") gives "<temporary
    // folder>/root/usr/bin/x", and the empty default the root folder itself.
    QString root(const QString &path = QString()) const { return m_dir.filePath("root/" + path); }
    // The Depends field of the built package as one line, without the "Depends: " prefix.
    QString dependsField() const;
    // The Exec line of an installed menu entry as a command in the unpacked root; %f is
    // replaced by file or dropped.
    QStringList commandOf(const QString &entry, const QString &file = QString()) const;
    // The environment for starting an installed program with userPath as its user folder.
    QProcessEnvironment programEnvironment(const QString &userPath) const;
    // An environment in which xdg-mime reads only the test's XDG folders and the system's shared
    // folder.
    QProcessEnvironment xdgEnvironment() const;

    // Holds out/, root/, control/, xdg/, samples/, downloads/ and the per-test user folders; it is
    // removed with the test object.
    QTemporaryDir m_dir;
    QString m_deb;
};

void TestPackage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString out = m_dir.filePath("out");
    // CPack reads the build's CPackConfig.cmake and writes the package into out/ instead of the
    // build folder.
    const Run cpack = runProgram(VELMOR_CPACK, {"-G", "DEB", "--config", VELMOR_BUILD_DIR "/CPackConfig.cmake", "-B", out});
    QVERIFY2(cpack.finished && cpack.exitCode == 0, qPrintable(cpack.all()));

    const Run arch = runProgram("dpkg", {"--print-architecture"});
    // Packages are named name_version_architecture.deb, with the architecture that dpkg itself
    // reports, such as amd64.
    m_deb = out + "/velmor_" VELMOR_VERSION "_" + arch.out.trimmed() + ".deb";
    // On failure the message also lists what CPack did write into out/.
    QVERIFY2(QFileInfo(m_deb).isFile(), qPrintable(m_deb + "\n" + QDir(out).entryList().join(' ')));

    // -x only extracts the data files; no maintainer script runs and dpkg's database is untouched.
    const Run unpack = runProgram("dpkg-deb", {"-x", m_deb, root()});
    QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.all()));
    // -e extracts the control files, among them the maintainer scripts that
    // maintainerScriptsRefreshAndNeverFail runs.
    const Run control = runProgram("dpkg-deb", {"-e", m_deb, m_dir.filePath("control")});
    QVERIFY2(control.exitCode == 0, qPrintable(control.all()));
}

QString TestPackage::dependsField() const
{
    return runProgram("dpkg-deb", {"-f", m_deb, "Depends"}).out.trimmed();
}

QStringList TestPackage::commandOf(const QString &entry, const QString &file) const
{
    // Split on single spaces, with no shell quoting, so an Exec argument holding a space would
    // come apart.
    QStringList words = desktopValue(root("usr/share/applications/" + entry), "Exec").split(' ', Qt::SkipEmptyParts);
    // Walking backwards keeps removeAt from shifting words that are still to be visited.
    for (int i = words.size() - 1; i >= 0; --i) {
        if (words[i] == "%f") {
            if (file.isEmpty())
                words.removeAt(i);
            else
                words[i] = file;
        }
    }
    // The program is taken from the unpacked usr/bin, not from PATH: an Exec of "prog %f" with
    // file "/tmp/x.vxd" becomes "<root>/usr/bin/prog /tmp/x.vxd", and with no file only
    // "<root>/usr/bin/prog".
    if (!words.isEmpty())
        words[0] = root("usr/bin/" + words[0]);
    return words;
}

void TestPackage::packageFileAndFields()
{
    // With several field names dpkg-deb prints one "Field: value" line for each.
    const Run fields = runProgram("dpkg-deb", {"-f", m_deb, "Package", "Version", "Maintainer", "Description"});
    QVERIFY2(fields.out.contains("Package: velmor\n"), qPrintable(fields.out));
    QVERIFY2(fields.out.contains("Version: " VELMOR_VERSION "\n"), qPrintable(fields.out));
    // The maintainer needs a name followed by an e-mail address in angle brackets.
    QVERIFY2(fields.out.contains(QRegularExpression("Maintainer: .+<.+@.+>")), qPrintable(fields.out));
    QVERIFY2(fields.out.contains("Description: "), qPrintable(fields.out));

    // The launchers are links into the installation folder, where each program finds its
    // bundle, qt.conf, the QML modules and the scenes that come with it.
    const QStringList programs = {"Velmor.Studio", "Velmor.Config", "velmor-scene"};
    const QStringList launchers = {"velmor-studio", "velmor-config", "velmor-scene"};
    // programs and launchers pair up by index, so both lists must keep the same order.
    for (int i = 0; i < programs.size(); ++i) {
        const QFileInfo launcher(root("usr/bin/" + launchers[i]));
        QVERIFY2(launcher.isSymLink(), qPrintable(launcher.filePath()));
        // Comparing canonical paths requires the link to resolve to the program inside the
        // unpacked root.
        QCOMPARE(launcher.canonicalFilePath(), QFileInfo(root("usr/lib/velmor/" + programs[i])).canonicalFilePath());
    }
    for (const char *file : {"Velmor.Studio.rcc", "Velmor.Config.rcc", "qt.conf", "Velmor.exe",
                             "qt/QtQuick/Controls.2/qmldir", "scenes/special/PostprocessingBackground.vxc",
                             "playlists/Default.vxp"})
        QVERIFY2(QFileInfo::exists(root("usr/lib/velmor/") + file), file);
}

void TestPackage::installedFilesBelongToRootAndAreReadOnlyForUsers()
{
    // dpkg-deb -c lists "drwxr-xr-x root/root ... ./usr/lib/velmor/scenes/".
    const Run listing = runProgram("dpkg-deb", {"-c", m_deb});
    QVERIFY(listing.exitCode == 0);
    const QStringList lines = listing.out.split('\n', Qt::SkipEmptyParts);
    // A listing with 20 entries or fewer fails, so an empty or cut-off listing cannot pass the
    // checks per line without checking anything.
    QVERIFY(lines.size() > 20);
    for (const QString &line : lines) {
        // The columns are mode, owner/group, size, date, time and path.
        const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
        QVERIFY2(columns.size() >= 6 && columns[1] == "root/root", qPrintable(line));
        const QString mode = columns[0]; // a link's own mode does not count
        // In "drwxr-xr-x" index 5 is the group's write bit and index 8 the others'; "-rw-rw-r--"
        // fails at index 5.
        QVERIFY2(mode[0] == 'l' || (mode[5] != 'w' && mode[8] != 'w'), qPrintable(line)); // group and others
    }
    // Shows that paths carry the "./" prefix that the sample line above assumes.
    QVERIFY(listing.out.contains("./usr/lib/velmor/scenes/"));
}

void TestPackage::installedPlaylistsNameInstalledScenes()
{
    // Timeline rows of layered scenes name them by real path, which must be where the
    // package puts them, not where the build made them.
    const QString folder = root("usr/lib/velmor/playlists");
    const QStringList playlists = QDir(folder).entryList({"*.vxp"});
    QVERIFY(playlists.contains("Showreel.vxp"));
    int layered = 0;
    for (const QString &name : playlists) {
        // A file that is not a JSON object gives an empty object and fails here.
        const QJsonObject playlist = QJsonDocument::fromJson(readFile(folder + "/" + name)).object();
        QVERIFY2(!playlist.isEmpty(), qPrintable(name));
        // A list missing from a playlist gives an empty array and adds nothing.
        for (const char *list : {"transition", "standalone", "background", "foreground", "postprocessing"}) {
            for (const QJsonValue &entry : playlist.value(list).toArray()) {
                const bool isLayered = entry.toObject().value("layered").toBool();
                layered += isLayered;
                // One entry may name several files separated by ';'; empty pieces are dropped.
                for (QString path : entry.toObject().value("file").toString().split(';', Qt::SkipEmptyParts)) {
                    // "[apppath]scenes/a.vxc" becomes "/usr/lib/velmor/scenes/a.vxc" and is then
                    // looked up as root("usr/lib/velmor/scenes/a.vxc"); a path without the
                    // placeholder must already be absolute under the scenes folder.
                    path.replace("[apppath]", "/usr/lib/velmor/");
                    QVERIFY2(path.startsWith("/usr/lib/velmor/scenes/") && QFileInfo::exists(root(path.mid(1))),
                             qPrintable(name + ": " + path));
                }
            }
        }
    }
    // Without at least one layered entry the real-path rule above would go unchecked.
    QVERIFY(layered > 0);
}

void TestPackage::desktopEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("inMenu");
    QTest::addColumn<QString>("mimeType");
    QTest::newRow("Studio") << "org.velmor.Studio.desktop" << true << "";
    QTest::newRow("Configuration") << "org.velmor.Config.desktop" << true << "";
    // The expected MimeType is compared as written in the entry, trailing ';' included.
    QTest::newRow("package import") << "org.velmor.Config.Import.desktop" << false << "application/x-velmor-package;";
}

void TestPackage::desktopEntries()
{
    QFETCH(QString, entry);
    QFETCH(bool, inMenu);
    QFETCH(QString, mimeType);
    const QString file = root("usr/share/applications/" + entry);
    QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));

    const Run validate = runProgram("desktop-file-validate", {file});
    // Any warning printed fails the row even when the exit code is 0.
    QVERIFY2(validate.finished && validate.exitCode == 0 && validate.all().trimmed().isEmpty(), qPrintable(validate.all()));

    // What the entry names is installed: its program and its icon.
    const QStringList command = commandOf(entry, "/tmp/x.vxd");
    // value(0) gives an empty path when Exec is missing, which fails instead of crashing.
    QVERIFY2(QFileInfo(command.value(0)).isExecutable(), qPrintable(command.join(' ')));
    const QString icon = desktopValue(file, "Icon");
    // Only the scalable SVG icon in the hicolor theme is looked for.
    QVERIFY2(QFileInfo::exists(root("usr/share/icons/hicolor/scalable/apps/" + icon + ".svg")), qPrintable(icon));
    // Only the entries kept out of the menu may set NoDisplay=true.
    QCOMPARE(desktopValue(file, "NoDisplay") == "true", !inMenu);
    // Entries that declare no type must have no MimeType key at all.
    QCOMPARE(desktopValue(file, "MimeType"), mimeType);
}

void TestPackage::metainfo_data()
{
    QTest::addColumn<QString>("component");
    QTest::newRow("Studio") << "org.velmor.Studio";
    QTest::newRow("Configuration") << "org.velmor.Config";
}

void TestPackage::metainfo()
{
    QFETCH(QString, component);
    const QString file = root("usr/share/metainfo/" + component + ".metainfo.xml");
    // --no-net keeps validation offline and --no-color keeps the failure message free of terminal
    // codes.
    const Run validate = runProgram("appstreamcli", {"validate", "--no-net", "--no-color", file});
    QVERIFY2(validate.finished && validate.exitCode == 0, qPrintable(validate.all()));

    const QString text = QString::fromUtf8(readFile(file));
    // The menu entry it describes is installed, and a screenshot is named.
    QVERIFY2(text.contains("<launchable type=\"desktop-id\">" + component + ".desktop</launchable>"), qPrintable(text));
    QVERIFY(QFileInfo::exists(root("usr/share/applications/" + component + ".desktop")));
    // The default screenshot needs a caption, then an https PNG image, with only white space
    // between the tags.
    QVERIFY2(text.contains(QRegularExpression("<screenshot type=\"default\">\\s*<caption>[^<]+</caption>\\s*<image>https://[^<]+\\.png</image>")),
             qPrintable(text));
    // A release entry is required for the version just built.
    QVERIFY2(text.contains("<release version=\"" VELMOR_VERSION "\""), qPrintable(text));
}

QProcessEnvironment TestPackage::xdgEnvironment() const
{
    // xdg-mime asks the desktop in use; with none it reads the shared MIME database of
    // the XDG data folders through mimetype(1). The system's folder comes second, so our
    // types have to win against its ZIP and JSON types.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these unset xdg-mime finds no desktop and uses its generic path; DISPLAY is removed as
    // well.
    for (const char *variable : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "DISPLAY"})
        env.remove(variable);
    // The test's xdg folder comes before the system's, both as data home and as first data folder,
    // so the MIME database and menu entries made there are found first.
    env.insert("XDG_DATA_HOME", m_dir.filePath("xdg"));
    env.insert("XDG_DATA_DIRS", m_dir.filePath("xdg") + ":/usr/share");
    // Configuration lookups go to a test folder instead of the user's.
    env.insert("XDG_CONFIG_HOME", m_dir.filePath("xdg-config"));
    env.insert("XDG_CONFIG_DIRS", m_dir.filePath("xdg-config"));
    return env;
}

void TestPackage::fileTypes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("type");
    QTest::newRow("scene package") << "Forest.vxd" << "application/x-velmor-package";
    QTest::newRow("scene") << "Forest.vxc" << "application/x-velmor-scene";
    QTest::newRow("playlist") << "Party.vxp" << "application/x-velmor-playlist";
    // The same scene content as Forest.vxc without a suffix, so only its content can give the
    // type.
    QTest::newRow("scene without suffix, by its content") << "Forest" << "application/x-velmor-scene";
    QTest::newRow("other archive without suffix") << "notes" << "application/zip";
}

void TestPackage::fileTypes()
{
    QFETCH(QString, file);
    QFETCH(QString, type);
    const QString xdg = m_dir.filePath("xdg");
    // Only the first row builds the database and the sample files; later rows find mime.cache and
    // reuse both.
    if (!QFileInfo::exists(xdg + "/mime/mime.cache")) {
        QVERIFY(QDir().mkpath(xdg + "/mime/packages"));
        // The test's database holds only the package's own type definitions.
        QVERIFY(QFile::copy(root("usr/share/mime/packages/velmor.xml"), xdg + "/mime/packages/velmor.xml"));
        // update-mime-database compiles the packages/ definitions into mime.cache and the other
        // lookup files in that folder.
        const Run update = runProgram("update-mime-database", {xdg + "/mime"});
        QVERIFY2(update.exitCode == 0, qPrintable(update.all()));

        const QString samples = m_dir.filePath("samples/");
        SceneRecipe recipe;
        recipe.name = "Forest";
        QVERIFY(SceneFactory::write(samples + "Forest.vxc", recipe));
        // Copies, so all three scene samples have the same bytes and differ only in name.
        QVERIFY(QFile::copy(samples + "Forest.vxc", samples + "Forest.vxd"));
        QVERIFY(QFile::copy(samples + "Forest.vxc", samples + "Forest"));
        QVERIFY(QFile::copy(root("usr/lib/velmor/playlists/Party.vxp"), samples + "Party.vxp"));
        QVERIFY(writePlainZip(samples + "notes"));
    }

    // The samples are typed through xdgEnvironment.
    const Run query = runProgram("xdg-mime", {"query", "filetype", m_dir.filePath("samples/" + file)}, xdgEnvironment());
    QVERIFY2(query.exitCode == 0, qPrintable(query.all()));
    QCOMPARE(query.out.trimmed(), type);
}

void TestPackage::scenePackagesOpenWithTheImportEntry()
{
    // The applications folder of the first XDG data folder in xdgEnvironment.
    const QString applications = m_dir.filePath("xdg/applications");
    QVERIFY(QDir().mkpath(applications));
    // Every installed menu entry is copied, so the import entry has to win against the others.
    for (const QString &entry : QDir(root("usr/share/applications")).entryList({"*.desktop"}))
        QVERIFY(QFile::copy(root("usr/share/applications/" + entry), applications + "/" + entry));
    // update-desktop-database builds the cache from types to entries out of the entries' MimeType
    // lines.
    const Run update = runProgram("update-desktop-database", {applications});
    QVERIFY2(update.exitCode == 0, qPrintable(update.all()));

    const Run query = runProgram("xdg-mime", {"query", "default", "application/x-velmor-package"}, xdgEnvironment());
    QVERIFY2(query.exitCode == 0, qPrintable(query.all()));
    QCOMPARE(query.out.trimmed(), QString("org.velmor.Config.Import.desktop"));
}

void TestPackage::dependencies_data()
{
    QTest::addColumn<QString>("package");
    // Each name becomes one row, named after the package.
    for (const char *name : {"libqt5core5a", "libqt5gui5", "libqt5qml5", "libqt5quick5", "libquazip1-qt5-1",
                             "libxcb1", "qml-module-qtquick2", "qml-module-qtquick-window2",
                             "qml-module-qtquick-controls2", "qml-module-qtquick-layouts", "ffmpeg",
                             "fonts-dejavu-core"})
        QTest::newRow(name) << name;
}

void TestPackage::dependencies()
{
    QFETCH(QString, package);
    // "libqt5core5a (>= 5.15.1), qml-module-qtquick2, ...": the name as a whole word.
    const QString depends = dependsField();
    // For "libqt5core5a" this matches "libqt5core5a (>= 5.15.1), " or a final "libqt5core5a", but
    // not "libqt5core5a-dev", since "-" may not follow the name.
    QVERIFY2(depends.contains(QRegularExpression("(^|, )" + QRegularExpression::escape(package) + "( \\(|,|$)")),
             qPrintable(depends));
}

void TestPackage::everyImportedQmlModuleComesFromADependency()
{
    // Every module the user interfaces import (but the programs' own "Velmor") lies in the
    // system QML folder that the installed qt/ links to, in a package the velmor package
    // depends on.
    const QString qtFolder = root("usr/lib/velmor/qt");
    // The link's target is the system QML folder, which dpkg -S can map to a package.
    QVERIFY2(QFileInfo(qtFolder).isSymLink(), qPrintable(qtFolder));
    // A set, so a module imported by many files is looked up once.
    QSet<QString> imports; // "QtQuick.Controls 2"
    QDirIterator it(VELMOR_SOURCE_DIR "/qml", {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
    // Captures the name and the major version at a line start: "import QtQuick.Controls 2.15"
    // gives "QtQuick.Controls" and "2".
    const QRegularExpression importLine("^import\\s+([A-Za-z][A-Za-z0-9.]*)\\s+(\\d+)", QRegularExpression::MultilineOption);
    while (it.hasNext()) {
        auto matches = importLine.globalMatch(QString::fromUtf8(readFile(it.next())));
        while (matches.hasNext()) {
            const QRegularExpressionMatch m = matches.next();
            // The programs' own "Velmor" modules are left out.
            if (m.captured(1) != "Velmor")
                imports.insert(m.captured(1) + ' ' + m.captured(2));
        }
    }
    // Shows that the scan found QML files and read their imports.
    QVERIFY2(imports.contains("QtQuick.Controls 2"), qPrintable(QStringList(imports.values()).join(", ")));

    const QString depends = dependsField();
    for (const QString &import : imports) {
        // Qt looks for module a.b.c of major version M in a/b/c.M, a/b.M/c, a.M/b/c, a/b/c.
        const QStringList parts = import.section(' ', 0, 0).split('.');
        const QString major = import.section(' ', 1);
        QString qmldir;
        // For that example it tries QtQuick/Controls.2, then QtQuick.2/Controls, then (i = -1)
        // QtQuick/Controls, and stops at the first qmldir that exists; canonicalFilePath is empty
        // for a missing file and resolves the qt link to the system path.
        for (int i = parts.size() - 1; i >= -1 && qmldir.isEmpty(); --i) {
            QStringList folder = parts;
            if (i >= 0)
                folder[i] += '.' + major;
            qmldir = QFileInfo(qtFolder + '/' + folder.join('/') + "/qmldir").canonicalFilePath();
        }
        QVERIFY2(!qmldir.isEmpty(), qPrintable(import + " has no qmldir in " + qtFolder));
        const Run owner = runProgram("dpkg", {"-S", qmldir});
        // dpkg -S prints "package: path", or "package:arch: path", and the text before the first
        // ':' is the package name.
        const QString package = owner.out.section(':', 0, 0).trimmed();
        QVERIFY2(owner.exitCode == 0 && !package.isEmpty(), qPrintable(owner.all()));
        // The same whole-word match as in dependencies.
        QVERIFY2(depends.contains(QRegularExpression("(^|, )" + QRegularExpression::escape(package) + "( \\(|,|$)")),
                 qPrintable(import + " comes from " + package + ", which is not in: " + depends));
    }
}

void TestPackage::maintainerScriptsRefreshAndNeverFail_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("tools"); // "present", "failing" or "missing"
    QTest::addColumn<bool>("refreshes");
    QTest::newRow("postinst configure") << "postinst" << "configure" << "present" << true;
    QTest::newRow("postinst, tools failing") << "postinst" << "configure" << "failing" << true;
    QTest::newRow("postinst, no tools") << "postinst" << "configure" << "missing" << false;
    QTest::newRow("postrm remove") << "postrm" << "remove" << "present" << true;
    QTest::newRow("postrm purge, no tools") << "postrm" << "purge" << "missing" << false;
    // For an upgrade the script must call none of the refresh tools.
    QTest::newRow("postrm upgrade: nothing") << "postrm" << "upgrade" << "present" << false;
}

void TestPackage::maintainerScriptsRefreshAndNeverFail()
{
    QFETCH(QString, script);
    QFETCH(QString, action);
    QFETCH(QString, tools);
    QFETCH(bool, refreshes);
    const QString file = m_dir.filePath("control/" + script);
    // Extracted into control/ by initTestCase.
    QVERIFY2(QFileInfo(file).isExecutable(), qPrintable(file));

    // PATH holds only stand-ins for the three tools, which record their calls.
    QTemporaryDir bin;
    const QString trace = bin.filePath("calls");
    if (tools != "missing") {
        const QByteArray exit = tools == "failing" ? "exit 1\n" : "exit 0\n";
        for (const char *name : {"update-mime-database", "update-desktop-database", "gtk-update-icon-cache"})
            QVERIFY(writeShellScript(bin.filePath(name), "echo \"${0##*/} $*\" >> '" + trace.toUtf8() + "'\n" + exit));
    }
    // An empty environment plus PATH; with "missing" the folder holds no tools, so they are not
    // found.
    QProcessEnvironment env;
    env.insert("PATH", bin.path());
    // The action is the script's first argument.
    const Run run = runProgram(file, {action}, env);
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.all()));

    // With no trace the text is empty and both checks expect no refresh.
    const QString calls = QString::fromUtf8(readFile(trace));
    // Only the mime and desktop database calls are checked; gtk-update-icon-cache's calls are
    // recorded but not compared.
    QCOMPARE(calls.contains("update-mime-database /usr/share/mime"), refreshes);
    QCOMPARE(calls.contains("update-desktop-database -q /usr/share/applications"), refreshes);
}

QProcessEnvironment TestPackage::programEnvironment(const QString &userPath) const
{
    // As a user starts it: no test folders, the display of the test's own X server.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removes variables that would point the program at test folders or choose another platform
    // plugin.
    for (const char *variable : {"QT_QPA_PLATFORM", "VELMOR_APP_PATH", "VELMOR_PLAYER_TRACE"})
        env.remove(variable);
    env.insert("VELMOR_USER_PATH", userPath);
    // The program's cache goes into the temporary folder instead of the user's.
    env.insert("XDG_CACHE_HOME", m_dir.filePath("cache"));
    env.insert("VELMOR_NO_DIALOGS", "1");
    return env;
}

void TestPackage::studioFromRootShowsTheScenes()
{
    PrivateXServer server;
    QVERIFY(server.isRunning());
    XServer x;
    QVERIFY(x.isValid());

    // No file, so %f is dropped.
    const QStringList command = commandOf("org.velmor.Studio.desktop");
    QProcess studio;
    studio.setProcessEnvironment(programEnvironment(m_dir.filePath("user-studio")));
    // Started from "/", so the program cannot depend on files relative to the build or test
    // folder.
    studio.setWorkingDirectory("/");
    // One merged channel, read once for the failure message.
    studio.setProcessChannelMode(QProcess::MergedChannels);
    studio.start(command.first(), command.mid(1));
    QVERIFY(studio.waitForStarted());

    // The window appears, then its scene thumbnails load one by one.
    QImage picture;
    PictureFigures figures;
    QElapsedTimer timer;
    timer.start();
    bool populated = false;
    // Polls every half second for at most 90 seconds and stops early if the program exits.
    while (!populated && timer.elapsed() < 90000 && studio.state() == QProcess::Running) {
        QTest::qWait(500);
        // Looks up the windows mapped by the Studio process; none mapped yet means try again.
        const QList<xcb_window_t> windows = x.mappedWindowsOf(studio.processId());
        if (windows.isEmpty())
            continue;
        // A null picture, such as one at another depth, is retried on the next round.
        picture = grabWindow(windows.first());
        if (picture.isNull())
            continue;
        figures = PictureFigures::measure(picture, picture.rect());
        // Text and panels alone give a few thousand colours; the scenes' thumbnails (coloured
        // gradients and shapes) many more.
        populated = figures.distinctColours > 8000 && figures.busy > 0.2 && figures.colourful > 0.1;
    }
    // The output is kept for the failure messages below.
    const QString output = QString::fromLocal8Bit(studio.readAll());
    studio.kill();
    studio.waitForFinished();
    // Saved before the checks, so the last picture is there to look at when the test fails.
    if (!picture.isNull())
        picture.save(VELMOR_TEST_BIN_DIR "/../package-Velmor.Studio.png");
    QVERIFY2(!picture.isNull(), qPrintable("no window; output:\n" + output));
    QVERIFY2(populated, qPrintable(QString("%1 colours, %2 busy, %3 coloured (package-Velmor.Studio.png)\n%4")
                                       .arg(figures.distinctColours).arg(figures.busy).arg(figures.colourful).arg(output)));
}

void TestPackage::configFromRoot_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("package"); // opened from the file manager; empty: from the menu
    QTest::newRow("menu") << "org.velmor.Config.desktop" << "";
    // A file name with several dots, so only its last suffix may be replaced.
    QTest::newRow("scene package opened") << "org.velmor.Config.Import.desktop" << "My.Best.Scene.vxd";
}

void TestPackage::configFromRoot()
{
    QFETCH(QString, entry);
    QFETCH(QString, package);
    PrivateXServer server;
    QVERIFY(server.isRunning());
    XServer x;
    QVERIFY(x.isValid());

    QString packageFile;
    if (!package.isEmpty()) {
        // SceneFactory::write makes a scene file under downloads/ with the package's name, as if
        // downloaded.
        packageFile = m_dir.filePath("downloads/" + package);
        SceneRecipe recipe;
        recipe.name = "Imported scene";
        QVERIFY(SceneFactory::write(packageFile, recipe));
    }
    // A user folder per row, such as "user-config-scene-package-opened", so an import by one row
    // is not seen by the other.
    const QString user = m_dir.filePath("user-config-" + QString(QTest::currentDataTag()).replace(' ', '-'));
    // For the menu row packageFile is empty and %f is dropped.
    const QStringList command = commandOf(entry, packageFile);
    QProcess config;
    config.setProcessEnvironment(programEnvironment(user));
    config.setWorkingDirectory("/");
    config.setProcessChannelMode(QProcess::MergedChannels);
    config.start(command.first(), command.mid(1));
    QVERIFY(config.waitForStarted());

    QElapsedTimer timer;
    timer.start();
    QList<xcb_window_t> windows;
    // Polls every 200 ms for at most 60 seconds, stopping early if the program exits.
    while (windows.isEmpty() && timer.elapsed() < 60000 && config.state() == QProcess::Running) {
        QTest::qWait(200);
        windows = x.mappedWindowsOf(config.processId());
    }
    // The window is asked to close rather than the process killed, so the exit code below is that
    // of a normal close.
    if (!windows.isEmpty())
        x.askToClose(windows.first());
    // The program gets 30 seconds to end after the close request; otherwise it is killed and the
    // row fails.
    const bool ended = config.waitForFinished(30000);
    const QString output = QString::fromLocal8Bit(config.readAll());
    if (!ended) {
        config.kill();
        config.waitForFinished();
    }
    QVERIFY2(!windows.isEmpty(), qPrintable("no window; output:\n" + output));
    // Passes only on a normal exit with code 0, after the window appeared.
    QVERIFY2(ended && config.exitStatus() == QProcess::NormalExit && config.exitCode() == 0, qPrintable(output));

    // "My.Best.Scene.vxd" is expected as "My.Best.Scene.vxc" in the Imported folder of the user
    // folder.
    const QString imported = user + "/scenes/Imported/My.Best.Scene.vxc";
    // The menu row must create no imported scene.
    QCOMPARE(QFileInfo::exists(imported), !package.isEmpty());
    if (!package.isEmpty())
        QCOMPARE(readFile(imported), readFile(packageFile));
}

// The test itself needs no GUI application; the programs it starts bring their own.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
