// Test helper: opens a window of class "VXClass" (or the class given with --class NAME) on
// the X server of $DISPLAY and a second window ("VXCover") above it that holds the input
// focus, prints both window ids ("<window> <cover>") on one line, and keeps them open until
// standard input closes. With --framed the window sits inside a frame window, as a window
// manager would put it; with --nested inside a frame within a frame. With --client-list the
// helper plays a window manager that lists the window in the root's _NET_CLIENT_LIST
// (removed again at exit).
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

static xcb_window_t createWindow(xcb_connection_t *c, xcb_screen_t *screen, xcb_window_t parent,
                                 const char *wmClass, size_t wmClassLength, const char *title)
{
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = { screen->white_pixel };
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, parent, 10, 10, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    if (wmClass)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            static_cast<uint32_t>(wmClassLength), wmClass);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(std::strlen(title)), title);
    xcb_map_window(c, window);
    return window;
}

int main(int argc, char **argv)
{
    bool framed = false;
    bool nested = false;
    bool clientList = false;
    std::string className = "VXClass";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--framed") == 0)
            framed = true;
        else if (std::strcmp(argv[i], "--nested") == 0)
            nested = true;
        else if (std::strcmp(argv[i], "--client-list") == 0)
            clientList = true;
        else if (std::strcmp(argv[i], "--class") == 0 && i + 1 < argc)
            className = argv[++i];
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "VXClassWindow: no X display (%d)\n", xcb_connection_has_error(c));
        return 1;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;

    const std::string vxClass = std::string("vxinstance") + '\0' + className;
    static const char coverClass[] = "vxcover\0VXCover";
    xcb_window_t parent = screen->root;
    if (framed || nested)
        parent = createWindow(c, screen, screen->root, nullptr, 0, "frame");
    if (nested)
        parent = createWindow(c, screen, parent, nullptr, 0, "inner frame");
    const xcb_window_t vx = createWindow(c, screen, parent, vxClass.c_str(), vxClass.size() + 1, "VXClass test window");
    const xcb_window_t cover = createWindow(c, screen, screen->root, coverClass, sizeof coverClass, "cover");
    const char listName[] = "_NET_CLIENT_LIST";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof listName - 1, listName), nullptr);
    const xcb_atom_t listAtom = atom ? atom->atom : XCB_ATOM_NONE;
    std::free(atom);
    if (clientList) {
        const xcb_window_t clients[] = {vx, cover};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, listAtom, XCB_ATOM_WINDOW, 32, 2, clients);
    }
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, cover, XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // all done on the server

    std::printf("%u %u\n", vx, cover);
    std::fflush(stdout);

    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    if (clientList) {
        xcb_delete_property(c, screen->root, listAtom);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    xcb_disconnect(c);
    return 0;
}
