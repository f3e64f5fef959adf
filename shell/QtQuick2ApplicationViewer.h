#pragma once

#include <QString>

class QQmlEngine;
class QQuickWindow;
class QtQuick2ApplicationViewerPrivate;

// Hosts the QML user interface: owns the QML engine, restricts its module search to the
// folder "qt" next to the executable, installs the scene thumbnail provider ("vxscene"),
// loads the main QML file, insists that its root object is a window and titles it.
// Destroying the host destroys the window, then the engine (and with it the QML
// singletons it owns, among them the main view model).
class QtQuick2ApplicationViewer
{
public:
    QtQuick2ApplicationViewer();
    virtual ~QtQuick2ApplicationViewer();
    QtQuick2ApplicationViewer(const QtQuick2ApplicationViewer &) = delete;
    QtQuick2ApplicationViewer &operator=(const QtQuick2ApplicationViewer &) = delete;

    // Loads file (normally "qrc:/qml/Main.qml") and creates its window, not yet shown.
    // A file that does not load, or whose root object is not a window, ends the program
    // at once: "Error: Root item has to be a Window." on standard error, exit code 1.
    void loadMainFile(const QString &file);

    QQuickWindow *window() const;
    QQmlEngine *engine() const;
    QString mainFile() const;

    // The path an asset is loaded from: "<dir>/../<path>" when that exists, else
    // "<dir>/<path>" when that exists, else path unchanged; dir is the executable's folder.
    static QString adjustPath(const QString &path);
    static QString adjustPath(const QString &path, const QString &executableDir);

private:
    QtQuick2ApplicationViewerPrivate *d;
};
