#pragma once

#include <QImage>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs the real programs of build/bin on a copy of the demo installation, either with
// their real QML bundle or with a test bundle: the program's QML tree with a driver
// around the real main window (tests/ui/driver), which reports "UITEST ..." lines.
class UiHarness
{
public:
    struct Run
    {
        bool started = false;
        bool finished = false; // ended by itself within the time given
        int exitCode = -1;
        QString err;           // standard error and output, merged
        QStringList report;    // the driver's lines, without the "UITEST " prefix
    };

    // program: "Velmor.Studio" or "Velmor.Config".
    explicit UiHarness(const QString &program);

    bool isValid() const;
    QString error() const { return m_error; }
    QString program() const { return m_program; }
    QString root() const { return m_dir.path(); }

    // Copies build/bin's scenes/ and playlists/ into a fresh app/ folder and leaves user/
    // empty (the programs seed it with the playlists).
    bool makeInstallation();

    // Writes a bundle of the program's QML tree into the work folder whose Main.qml puts
    // the driver (StudioDriver or ConfigDriver) into the real main window. The driver is
    // told of mediaFolder() (which the test may fill with sample files).
    bool makeDriverBundle(const QString &mode, const QString &shotFile = QString());
    QString mediaFolder() const { return m_dir.filePath("media"); }

    // Runs the program. realBundle: from build/bin with the shipped bundle, stopped after
    // runMs; otherwise from the work folder with the driver bundle until it quits
    // (or runMs passed). offscreen false uses the X server of $DISPLAY.
    Run run(bool realBundle, int runMs, bool offscreen = true) const;

    // How the next runs start the program. fileSizeLimit > 0: no file it writes may grow
    // beyond that many bytes (a full disk, as far as the program can tell). unprivileged:
    // when the tests run as root, the program runs as user "nobody" (who then owns the
    // work folder), so that permission bits bind it as they bind a user.
    void setFileSizeLimit(qint64 bytes) { m_fileSizeLimit = bytes; }
    void setUnprivileged(bool unprivileged) { m_unprivileged = unprivileged; }
    // Takes write permission away from a file or a folder tree of the work folder (for
    // everybody, the owner too); the harness gives it back before it removes the folder.
    bool makeReadOnly(const QString &path);
    ~UiHarness();

    // The lines of standard error that are QML warnings or errors.
    static QStringList qmlWarnings(const QString &err);

private:
    QString m_program;
    QTemporaryDir m_dir;
    bool prepareUnprivilegedRun() const;

    QString m_error;
    qint64 m_fileSizeLimit = 0;
    bool m_unprivileged = false;
};
