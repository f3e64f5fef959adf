// The built player's show modes on a real X server: a window titled with the scenes'
// names opens, and Esc closes it (the player then ends).
#include "engine/CPlaylist.h"
#include "tests/support/TestInstallation.h"

#include <QtTest>
#include <memory>
#include <xcb/xcb.h>

namespace {

// A connection of our own to the X server the player draws on.
class XServer
{
public:
    XServer() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~XServer() { xcb_disconnect(m_connection); }
    bool isValid() const { return !xcb_connection_has_error(m_connection); }

    // A top-level window whose title contains text, or 0.
    xcb_window_t findWindow(const QString &text) const
    {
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

    // Sends a press of the Escape key to window.
    void pressEscape(xcb_window_t window) const
    {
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

private:
    xcb_keycode_t escapeKeycode() const
    {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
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

} // namespace

class TestPlayerWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void showsAndClosesOnEscape_data();
    void showsAndClosesOnEscape();

private:
    TestInstallation m_installation;
    // One connection for the whole run: Xvfb resets itself when its last client leaves,
    // and a connection made during such a reset fails.
    std::unique_ptr<XServer> m_x;
};

void TestPlayerWindow::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (scripts/test.sh runs the tests under Xvfb)");
    m_x = std::make_unique<XServer>();
    QVERIFY(m_x->isValid());
    QVERIFY(m_installation.isValid());
    SceneRecipe aurora;
    aurora.name = "Aurora";
    aurora.flags = CScene::FlagBackground;
    SceneRecipe rings;
    rings.name = "Rings";
    rings.flags = CScene::FlagForeground;
    m_installation.writeScene(m_installation.appPath() + "scenes/Aurora.vxc", aurora);
    m_installation.writeScene(m_installation.appPath() + "scenes/Rings.vxc", rings);

    CPlaylist playlist;
    playlist.m_timeline = true;
    auto *entry = new CPlaylistEntry;
    entry->file = "[apppath]scenes/Rings.vxc";
    entry->duration = 30;
    playlist.m_standalone << entry;
    QVERIFY(QDir().mkpath(m_installation.userPath() + "playlists"));
    QVERIFY(playlist.Save(m_installation.userPath() + "playlists/Mix.vxp"));
}

void TestPlayerWindow::showsAndClosesOnEscape_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("title");

    QTest::newRow("studio preview") << QStringList{"-s", "--scene", m_installation.appPath() + "scenes/Aurora.vxc"}
                                    << "Velmor - Aurora";
    QTest::newRow("timeline entry, layered")
        << QStringList{"-w", "--scene", "[apppath]scenes/Aurora.vxc;[apppath]scenes/Rings.vxc;"}
        << "Velmor - Aurora + Rings";
    QTest::newRow("vr preview") << QStringList{"-v", "--scene", "[apppath]scenes/Rings.vxc"} << "Velmor - Rings";
    QTest::newRow("playlist") << QStringList{"-w", "--scene", "[userpath]playlists/Mix.vxp"} << "Velmor - Rings";
}

void TestPlayerWindow::showsAndClosesOnEscape()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, title);
    XServer &x = *m_x;

    QProcess player;
    player.setProcessChannelMode(QProcess::ForwardedChannels);
    player.start(VELMOR_BIN_DIR "/Velmor.exe", arguments);
    QVERIFY(player.waitForStarted());
    xcb_window_t window = 0;
    QTRY_VERIFY_WITH_TIMEOUT((window = x.findWindow(title)) != 0, 15000);
    QCOMPARE(player.state(), QProcess::Running);

    x.pressEscape(window);
    const bool ended = player.waitForFinished(10000);
    if (!ended)
        player.kill();
    QVERIFY(ended);
    QCOMPARE(player.exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestPlayerWindow)
#include "tst_playerwindow.moc"
