/*
 * Hosts the QML interface through a private object holding the engine, the resolved main file path
 * and the window. The constructor configures the engine; loadMainFile resolves the path, builds
 * the root object and keeps it as the window; the accessors hand those pieces out. A load that
 * yields no window stops the process through stopProgram instead of returning.
 */
#include "shell/QtQuick2ApplicationViewer.h"

#include "engine/CAppTypeQt.h"
#include "shell/CLog.h"
#include "shell/CSceneImageProvider.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>

#include <cstdio>
#include <unistd.h>

class QtQuick2ApplicationViewerPrivate
{
public:
    QString mainFile;
    QQmlEngine engine;
    QQuickWindow *window = nullptr;
};

namespace {

// Ends the program before its event loop: the queued log lines are written, and the
// crash reporter is removed first so that a deliberate stop does not read as a crash.
[[noreturn]] void stopProgram(const char *message)
{
    std::fputs(message, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    delete gLog; // drains the log worker; clears gLog
    gLog = nullptr;
    CAppTypeQt::UninstallCrashreporter();
    // _exit skips static destructors and atexit handlers, which is why the log is emptied by hand
    // first.
    _exit(1);
}

} // namespace

QtQuick2ApplicationViewer::QtQuick2ApplicationViewer()
    : d(new QtQuick2ApplicationViewerPrivate)
{
    d->engine.setImportPathList(QStringList(QCoreApplication::applicationDirPath() + QStringLiteral("/qt")));
    d->engine.addImageProvider(QStringLiteral("vxscene"), new CSceneImageProvider);
}

QtQuick2ApplicationViewer::~QtQuick2ApplicationViewer()
{
    // Deleted before d so the window is gone before the engine that created it.
    delete d->window;
    d->window = nullptr;
    delete d;
}

QString QtQuick2ApplicationViewer::adjustPath(const QString &path)
{
    return adjustPath(path, QCoreApplication::applicationDirPath());
}

QString QtQuick2ApplicationViewer::adjustPath(const QString &path, const QString &executableDir)
{
    // Example: dir "/opt/v/bin" and path "qml/Main.qml" try "/opt/v/bin/../qml/Main.qml", then
    // "/opt/v/bin/qml/Main.qml". A "qrc:" path passes through unchanged unless a file of that
    // literal name exists on disk.
    const QString above = QStringLiteral("%1/../%2").arg(executableDir, path);
    if (QFileInfo::exists(above))
        return above;
    const QString beside = QStringLiteral("%1/%2").arg(executableDir, path);
    if (QFileInfo::exists(beside))
        return beside;
    return path;
}

void QtQuick2ApplicationViewer::loadMainFile(const QString &file)
{
    d->mainFile = adjustPath(file);
    QQmlComponent component(&d->engine);
    // Lets Qt.quit() in QML end the application's event loop.
    QObject::connect(&d->engine, &QQmlEngine::quit, QCoreApplication::instance(), &QCoreApplication::quit);

    if (d->mainFile.startsWith(QLatin1String("qrc:")))
        component.loadUrl(QUrl(d->mainFile));
    else
        component.loadUrl(QUrl::fromLocalFile(d->mainFile));

    // A component that failed to load is not ready, so root stays null and its errors print before
    // the stop below.
    QObject *root = component.isReady() ? component.create() : nullptr;
    if (component.isError()) {
        for (const QQmlError &error : component.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
    }
    d->window = qobject_cast<QQuickWindow *>(root);
    if (!d->window)
        stopProgram("Error: Root item has to be a Window.");

    // Asynchronous QML object creation then uses the window's idle time between frames.
    d->engine.setIncubationController(d->window->incubationController());
    d->window->setTitle(QStringLiteral("Velmor v2.5.1"));
}

QQuickWindow *QtQuick2ApplicationViewer::window() const
{
    return d->window;
}

QQmlEngine *QtQuick2ApplicationViewer::engine() const
{
    return &d->engine;
}

QString QtQuick2ApplicationViewer::mainFile() const
{
    return d->mainFile;
}
