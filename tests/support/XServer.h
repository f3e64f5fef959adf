/*
 * Opens its own xcb connection to the display of $DISPLAY and answers questions about the direct
 * children of the first screen's root window. Windows are found by WM_NAME text, or by a viewable
 * map state together with _NET_WM_PID, and events are sent to them with xcb_send_event and flushed
 * at once. atom() and escapeKeycode() ask the server again each time they are used, with nothing
 * cached.
 */
#pragma once

#include <QList>
#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

// A connection of the test's own to the X server of $DISPLAY, for tests that look at the
// top-level windows of a program they started: find them by title or by process, press
// Esc in one, or ask one to close the way a window manager does (WM_DELETE_WINDOW).
class XServer
{
public:
    // xcb_connect() returns a connection object even on failure, so isValid() must be checked
    // before any request.
    XServer() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~XServer() { xcb_disconnect(m_connection); }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;
    bool isValid() const { return !xcb_connection_has_error(m_connection); }

    // A top-level window whose title contains text, or 0.
    xcb_window_t findWindow(const QString &text) const
    {
        // Only direct children of the first screen's root are searched, in the stacking order the
        // server reports, and the first title match wins.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root), nullptr);
        if (!tree)
            return 0;
        xcb_window_t found = 0;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
            if (title(children[i]).contains(text))
                found = children[i];
        }
        free(tree);
        return found;
    }

    QString title(xcb_window_t window) const
    {
        // Reads at most 1024 32-bit units of WM_NAME without deleting it and decodes the bytes as
        // UTF-8.
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        if (!reply)
            return QString();
        const QString text = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply)),
                                               xcb_get_property_value_length(reply));
        free(reply);
        return text;
    }

    // The mapped top-level windows whose _NET_WM_PID is pid.
    QList<xcb_window_t> mappedWindowsOf(qint64 pid) const
    {
        QList<xcb_window_t> result;
        const xcb_atom_t pidAtom = atom("_NET_WM_PID");
        xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root), nullptr);
        if (!tree)
            return result;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            const xcb_window_t window = children[i];
            // Windows whose attributes cannot be read count as not mapped.
            xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
            const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            free(attributes);
            if (!mapped)
                continue;
            xcb_get_property_reply_t *property = xcb_get_property_reply(
                m_connection, xcb_get_property(m_connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
            // The length is in bytes, so 4 means one 32-bit CARDINAL; pid is compared by its low
            // 32 bits.
            if (property && xcb_get_property_value_length(property) == 4
                && *static_cast<quint32 *>(xcb_get_property_value(property)) == quint32(pid))
                result.append(window);
            free(property);
        }
        free(tree);
        return result;
    }

    // Sends a press of the Escape key to window.
    void pressEscape(xcb_window_t window) const
    {
        // Only a press is sent, with no release; the event goes just to clients that selected
        // KeyPress on window and does not propagate.
        xcb_key_press_event_t event = {};
        event.response_type = XCB_KEY_PRESS;
        event.detail = escapeKeycode();
        event.time = XCB_CURRENT_TIME;
        event.root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        event.event = window;
        event.same_screen = 1;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_KEY_PRESS, reinterpret_cast<const char *>(&event));
        xcb_flush(m_connection);
    }

    void askToClose(xcb_window_t window) const
    {
        // Laid out as the ICCCM WM_DELETE_WINDOW message: format 32, type WM_PROTOCOLS, the
        // protocol atom and a timestamp; an empty event mask sends it to the client that created
        // window.
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_flush(m_connection);
    }

private:
    xcb_atom_t atom(const char *name) const
    {
        // only_if_exists is 0, so the server creates the atom when it does not exist yet; a failed
        // request gives XCB_ATOM_NONE.
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, quint16(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : XCB_ATOM_NONE;
        free(reply);
        return result;
    }

    xcb_keycode_t escapeKeycode() const
    {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        // The keymap lists keysyms_per_keycode entries per keycode from min_keycode on, so entry i
        // belongs to keycode min_keycode + i / keysyms_per_keycode; with min_keycode 8 and 4 per
        // keycode, a match at i = 4 gives 9.
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count), nullptr);
        xcb_keycode_t keycode = 9; // Escape in the usual keymaps
        if (mapping) {
            const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping);
            for (int i = 0; i < count * mapping->keysyms_per_keycode; ++i) {
                if (symbols[i] == 0xff1b) { // XK_Escape
                    keycode = xcb_keycode_t(setup->min_keycode + i / mapping->keysyms_per_keycode);
                    break;
                }
            }
            free(mapping);
        }
        return keycode;
    }

    xcb_connection_t *m_connection;
};
