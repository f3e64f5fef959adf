/*
 * Opens a separate xcb connection to the X server named by $DISPLAY and answers questions about
 * top-level stacking, input focus and window titles. The constructor records the root of the first
 * screen, and isValid stays false if the connection failed, so callers check it before any query.
 * stackingIndex walks a window up to its ancestor directly under the root through frameOf, then
 * looks that ancestor up among the root's children. topLevelTitled scans the same children for a
 * title. Every query waits for its reply and frees it.
 */
#pragma once

#include <QByteArray>
#include <QVector>

#include <xcb/xcb.h>

#include <cstdlib>

// A connection of the test's own to the X server of $DISPLAY.
class XServerProbe
{
public:
    XServerProbe()
    {
        m_conn = xcb_connect(nullptr, nullptr);
        // On a failed connection m_root stays 0, which is what isValid reports.
        if (xcb_connection_has_error(m_conn))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
    }
    ~XServerProbe() { xcb_disconnect(m_conn); }

    bool isValid() const { return m_root != 0; }

    // Position of window's top-level frame among the root's children, bottom first; -1 if gone.
    int stackingIndex(quint32 window) const
    {
        // The X protocol lists query-tree children in stacking order from bottom to top, so a
        // larger index means higher up.
        const QVector<quint32> topLevels = children(m_root);
        const quint32 frame = frameOf(window);
        // indexOf gives -1 when frameOf returned 0 for a window that no longer exists.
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
        // The get-input-focus round trip returns only after the server has handled the set
        // request, so a focus() call made right after sees the new window.
        std::free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr));
    }

    // The window titled title (WM_NAME or _NET_WM_NAME) that is a direct child of the root, or 0.
    quint32 topLevelTitled(const QByteArray &title) const
    {
        // 12 is the length of "_NET_WM_NAME", which has no terminating null in the request.
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            m_conn, xcb_intern_atom(m_conn, 0, 12, "_NET_WM_NAME"), nullptr);
        const xcb_atom_t netWmName = atom ? atom->atom : XCB_ATOM_NONE;
        std::free(atom);
        for (quint32 window : children(m_root)) {
            // Titles are compared byte for byte with no encoding step, and either property may
            // match.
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
        // A window that is gone or lacks the property yields an empty array.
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
            // Each step moves one parent up. For a window inside "inner frame" inside "frame", the
            // walk goes window, inner frame, frame, and it stops at frame because that window's
            // parent is the root.
            xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, current), nullptr);
            // A failed query means the window or one of its ancestors has been destroyed, so 0 is
            // returned.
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
