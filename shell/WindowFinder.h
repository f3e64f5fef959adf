#pragma once

#include <QString>
#include <QtGlobal>

// Finds a top-level window of another program by its X11 window class (the class part of
// WM_CLASS) and brings it forward. Talks to the X server named by $DISPLAY through its own
// short-lived xcb connection, so it works whatever Qt platform the program runs on.
// Without an X display nothing is found.
class WindowFinder
{
public:
    // The id of a top-level window whose WM_CLASS class is className (exact comparison);
    // 0 when there is none or no X display. The windows a window manager lists as its
    // clients come first, the last listed first; then the children of the root and of the
    // root's children, topmost first.
    static quint32 findByClass(const QString &className);

    // Raises the window's top-level frame above its siblings, asks the window manager to
    // activate it (_NET_ACTIVE_WINDOW) and gives it the input focus when it is viewable.
    // Returns false when there is no X display or the window does not exist.
    static bool bringToFront(quint32 window);
};
