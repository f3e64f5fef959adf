#pragma once

// Test support for the X11 tests: starts the VXClassWindow helper and asks the X server
// what it knows about stacking order and focus.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>

// An X server of the test's own, so that windows and focus changes of other tests running
// at the same time cannot disturb stacking and focus checks. $DISPLAY points at it while
// it lives; the old value comes back afterwards.
class PrivateXServer
{
public:
    PrivateXServer()
        : m_oldDisplay(qgetenv("DISPLAY"))
    {
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        if (!m_server.waitForStarted(10000))
            return;
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) {
        }
        bool ok = false;
        const int number = m_server.readLine().trimmed().toInt(&ok);
        if (!ok)
            return;
        m_display = QByteArray(":") + QByteArray::number(number);
        qputenv("DISPLAY", m_display);
    }
    ~PrivateXServer()
    {
        qputenv("DISPLAY", m_oldDisplay);
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(5000);
    }
    bool isRunning() const { return !m_display.isEmpty(); }

private:
    QProcess m_server;
    QByteArray m_oldDisplay;
    QByteArray m_display;
};

// The helper program with its two windows: window (the class asked for) and cover, which
// lies above it and holds the focus when the helper has started.
class VXClassWindowProcess
{
public:
    explicit VXClassWindowProcess(const QStringList &arguments = {})
    {
        m_process.start(QStringLiteral(VELMOR_TEST_BIN_DIR "/VXClassWindow"), arguments);
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
        }
        const QList<QByteArray> ids = m_process.readLine().trimmed().split(' ');
        if (ids.size() != 2)
            qWarning() << "VXClassWindow did not start:" << m_process.readAllStandardError();
        if (ids.size() == 2) {
            window = ids.at(0).toUInt();
            cover = ids.at(1).toUInt();
        }
    }
    ~VXClassWindowProcess()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool isRunning() const { return window != 0 && cover != 0; }

    quint32 window = 0;
    quint32 cover = 0;

private:
    QProcess m_process;
};

// A connection of the test's own to the X server of $DISPLAY.
class XServerProbe
{
public:
    XServerProbe()
    {
        m_conn = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_conn))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
    }
    ~XServerProbe() { xcb_disconnect(m_conn); }

    bool isValid() const { return m_root != 0; }

    // Position of window's top-level frame among the root's children, bottom first; -1 if gone.
    int stackingIndex(quint32 window) const
    {
        const QVector<quint32> topLevels = children(m_root);
        const quint32 frame = frameOf(window);
        return topLevels.indexOf(frame);
    }

    quint32 focus() const
    {
        xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr);
        const quint32 window = reply ? reply->focus : 0;
        std::free(reply);
        return window;
    }

    void setFocus(quint32 window) const
    {
        xcb_set_input_focus(m_conn, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr));
    }

    // The window titled title (WM_NAME or _NET_WM_NAME) that is a direct child of the root, or 0.
    quint32 topLevelTitled(const QByteArray &title) const
    {
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            m_conn, xcb_intern_atom(m_conn, 0, 12, "_NET_WM_NAME"), nullptr);
        const xcb_atom_t netWmName = atom ? atom->atom : XCB_ATOM_NONE;
        std::free(atom);
        for (quint32 window : children(m_root)) {
            if (property(window, XCB_ATOM_WM_NAME) == title || property(window, netWmName) == title)
                return window;
        }
        return 0;
    }

private:
    QByteArray property(quint32 window, xcb_atom_t name) const
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_conn, xcb_get_property(m_conn, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        QByteArray value;
        if (reply)
            value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    }

    QVector<quint32> children(quint32 window) const
    {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, window), nullptr);
        QVector<quint32> result;
        if (tree) {
            const xcb_window_t *list = xcb_query_tree_children(tree);
            result = QVector<quint32>(list, list + xcb_query_tree_children_length(tree));
        }
        std::free(tree);
        return result;
    }

    quint32 frameOf(quint32 window) const
    {
        quint32 current = window;
        for (;;) {
            xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, current), nullptr);
            if (!tree)
                return 0;
            const quint32 parent = tree->parent;
            const quint32 root = tree->root;
            std::free(tree);
            if (parent == root || parent == 0)
                return current;
            current = parent;
        }
    }

    xcb_connection_t *m_conn = nullptr;
    quint32 m_root = 0;
};
