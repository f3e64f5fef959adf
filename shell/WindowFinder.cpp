#include "shell/WindowFinder.h"

#include <QByteArray>
#include <QVector>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// One connection to the X server of $DISPLAY for the length of a call.
class XConnection
{
public:
    XConnection()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return;
        int screenNumber = 0;
        m_conn = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_conn)) {
            xcb_disconnect(m_conn);
            m_conn = nullptr;
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_conn));
        for (int i = 0; it.rem && i < screenNumber; ++i)
            xcb_screen_next(&it);
        if (it.rem)
            m_root = it.data->root;
    }
    ~XConnection()
    {
        if (m_conn)
            xcb_disconnect(m_conn);
    }
    XConnection(const XConnection &) = delete;
    XConnection &operator=(const XConnection &) = delete;

    bool isValid() const { return m_conn && m_root; }
    xcb_connection_t *get() const { return m_conn; }
    xcb_window_t root() const { return m_root; }

private:
    xcb_connection_t *m_conn = nullptr;
    xcb_window_t m_root = 0;
};

// Frees an xcb reply when it goes out of scope.
template<typename T>
struct Reply
{
    explicit Reply(T *r) : data(r) {}
    ~Reply() { std::free(data); }
    Reply(const Reply &) = delete;
    Reply &operator=(const Reply &) = delete;
    T *operator->() const { return data; }
    explicit operator bool() const { return data != nullptr; }
    T *data;
};

// The children of window in stacking order, bottom first; empty for a window that is gone.
QVector<xcb_window_t> childrenOf(xcb_connection_t *c, xcb_window_t window)
{
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.data);
    const int count = xcb_query_tree_children_length(tree.data);
    return QVector<xcb_window_t>(children, children + count);
}

// The class part of WM_CLASS ("instance\0class\0"); empty when the window has none.
QByteArray windowClassOf(xcb_connection_t *c, xcb_window_t window)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        c, 0, window, XCB_ATOM_WM_CLASS, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    Reply<xcb_get_property_reply_t> prop(xcb_get_property_reply(c, cookie, nullptr));
    if (!prop || prop->format != 8)
        return {};
    const char *value = static_cast<const char *>(xcb_get_property_value(prop.data));
    const int length = xcb_get_property_value_length(prop.data);
    const QByteArray text(value, length);
    const int instanceEnd = text.indexOf('\0');
    if (instanceEnd < 0)
        return {};
    QByteArray windowClass = text.mid(instanceEnd + 1);
    const int classEnd = windowClass.indexOf('\0');
    if (classEnd >= 0)
        windowClass.truncate(classEnd);
    return windowClass;
}

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// The program windows a window manager lists on the root (_NET_CLIENT_LIST), in the order
// it keeps them; empty without a window manager.
QVector<xcb_window_t> managedWindows(xcb_connection_t *c, xcb_window_t root)
{
    const xcb_atom_t clientList = internAtom(c, "_NET_CLIENT_LIST");
    if (clientList == XCB_ATOM_NONE)
        return {};
    Reply<xcb_get_property_reply_t> prop(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, clientList, XCB_ATOM_WINDOW, 0, 4096), nullptr));
    if (!prop || prop->format != 32 || prop->type != XCB_ATOM_WINDOW)
        return {};
    const auto *windows = static_cast<const xcb_window_t *>(xcb_get_property_value(prop.data));
    const int count = xcb_get_property_value_length(prop.data) / int(sizeof(xcb_window_t));
    return QVector<xcb_window_t>(windows, windows + count);
}

// A window manager lists the program windows it manages, however deep in its frames they
// sit. Without one, a top-level window is a child of the root, or of a frame that is.
xcb_window_t findTopLevel(xcb_connection_t *c, xcb_window_t root, const QByteArray &className)
{
    const QVector<xcb_window_t> managed = managedWindows(c, root);
    for (int i = managed.size() - 1; i >= 0; --i) { // a window gone since is simply skipped
        if (windowClassOf(c, managed.at(i)) == className)
            return managed.at(i);
    }
    const QVector<xcb_window_t> topLevels = childrenOf(c, root);
    for (int i = topLevels.size() - 1; i >= 0; --i) { // topmost first
        const xcb_window_t window = topLevels.at(i);
        if (windowClassOf(c, window) == className)
            return window;
        const QVector<xcb_window_t> inner = childrenOf(c, window);
        for (int j = inner.size() - 1; j >= 0; --j) {
            if (windowClassOf(c, inner.at(j)) == className)
                return inner.at(j);
        }
    }
    return 0;
}

// The ancestor of window that is a direct child of the root (its frame, or itself).
xcb_window_t frameOf(xcb_connection_t *c, xcb_window_t window)
{
    xcb_window_t current = window;
    for (;;) {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, current), nullptr));
        if (!tree)
            return 0;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return current;
        current = tree->parent;
    }
}

// Asks the window manager, as a user-driven request, to activate window.
void requestActivation(xcb_connection_t *c, xcb_window_t root, xcb_window_t window)
{
    const xcb_atom_t activeWindow = internAtom(c, "_NET_ACTIVE_WINDOW");
    if (activeWindow == XCB_ATOM_NONE)
        return;
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = activeWindow;
    event.data.data32[0] = 2; // source: a direct user action, as a pager sends it
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

bool isViewable(xcb_connection_t *c, xcb_window_t window)
{
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace

quint32 WindowFinder::findByClass(const QString &className)
{
    XConnection x;
    if (!x.isValid() || className.isEmpty())
        return 0;
    return findTopLevel(x.get(), x.root(), className.toLocal8Bit());
}

bool WindowFinder::bringToFront(quint32 window)
{
    XConnection x;
    if (!x.isValid() || window == 0)
        return false;
    xcb_connection_t *c = x.get();
    const xcb_window_t frame = frameOf(c, window);
    if (frame == 0)
        return false;

    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, frame, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    requestActivation(c, x.root(), window);
    // Focusing a window that is not viewable is an X error; a window manager that honours
    // the activation request maps and focuses it itself.
    if (isViewable(c, window))
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);

    // A round trip, so that the server has handled every request before we disconnect.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return true;
}
