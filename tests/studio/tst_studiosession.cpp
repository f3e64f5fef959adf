// The Studio as a process: it starts on a copy of the demo installation, shows its window,
// logs nothing unexpected, and writes the active playlist's selection back when its window
// is closed.
#include "engine/CCfg.h"
#include "engine/CPlaylist.h"
#include "tests/support/TestInstallation.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// Copies the folder tree src into dst.
bool copyTree(const QString &src, const QString &dst)
{
    QDirIterator it(src, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = dst + file.mid(src.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// Top-level windows on the X server: finds the mapped ones of a process and asks them to close
// the way a window manager does (WM_DELETE_WINDOW).
class XServer
{
public:
    XServer() { m_connection = xcb_connect(nullptr, nullptr); }
    ~XServer() { xcb_disconnect(m_connection); }
    bool isValid() const { return !xcb_connection_has_error(m_connection); }

    QList<xcb_window_t> mappedWindowsOf(qint64 pid)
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
            xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
            const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            free(attributes);
            if (!mapped)
                continue;
            xcb_get_property_reply_t *property = xcb_get_property_reply(
                m_connection, xcb_get_property(m_connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
            if (property && xcb_get_property_value_length(property) == 4
                && *static_cast<quint32 *>(xcb_get_property_value(property)) == quint32(pid))
                result.append(window);
            free(property);
        }
        free(tree);
        return result;
    }

    void askToClose(xcb_window_t window)
    {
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
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, quint16(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : XCB_ATOM_NONE;
        free(reply);
        return result;
    }

    xcb_connection_t *m_connection = nullptr;
};

} // namespace

class TestStudioSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void runsAndStoresTheActivePlaylistAtQuit();
};

void TestStudioSession::runsAndStoresTheActivePlaylistAtQuit()
{
    XServer x;
    QVERIFY2(x.isValid(), "needs an X server (DISPLAY)");
    const QString bin = QStringLiteral(VELMOR_BIN_DIR);
    QVERIFY2(QFileInfo(bin + QStringLiteral("/scenes")).isDir(), "the demo installation is missing");

    TestInstallation t;
    QVERIFY(copyTree(bin + QStringLiteral("/scenes"), t.appPath() + QStringLiteral("scenes")));
    QVERIFY(copyTree(bin + QStringLiteral("/playlists"), t.appPath() + QStringLiteral("playlists")));

    // The active playlist names the user's scene by a path in other letters and a scene that
    // no longer exists; leaving it writes the selection: the id filled in, the lost scene gone.
    SceneRecipe recipe;
    recipe.id = QStringLiteral("mine");
    recipe.name = QStringLiteral("Mine");
    recipe.flags = 1;
    const QString mine = t.writeScene(QStringLiteral("[userpath]scenes/Mine.vxc"), recipe);
    CPlaylist work;
    auto *known = new CPlaylistEntry;
    known->file = mine.toUpper();
    auto *lost = new CPlaylistEntry;
    lost->id = QStringLiteral("lost");
    lost->file = QStringLiteral("/nowhere/Lost.vxc");
    work.m_background = {known, lost};
    const QString workPath = t.userPath() + QStringLiteral("playlists/Work.vxp");
    QDir().mkpath(t.userPath() + QStringLiteral("playlists"));
    QVERIFY(work.Save(workPath));
    CCfg cfg;
    cfg.playlistToRun = workPath;
    QVERIFY(cfg.Save(t.userPath() + QStringLiteral("config.json")));

    QProcess studio;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("VELMOR_NO_DIALOGS"), QStringLiteral("1"));
    studio.setProcessEnvironment(env);
    studio.setWorkingDirectory(bin);
    studio.start(bin + QStringLiteral("/Velmor.Studio"), QStringList());
    QVERIFY(studio.waitForStarted());

    QElapsedTimer timer;
    timer.start();
    QList<xcb_window_t> windows;
    while (windows.isEmpty() && studio.state() == QProcess::Running && timer.elapsed() < 60000) {
        QTest::qWait(100);
        windows = x.mappedWindowsOf(studio.processId());
    }
    QVERIFY2(!windows.isEmpty(), studio.readAllStandardError().constData());
    QTest::qWait(500);
    for (xcb_window_t window : windows)
        x.askToClose(window);
    QVERIFY(studio.waitForFinished(30000));
    QCOMPARE(studio.exitStatus(), QProcess::NormalExit);
    QCOMPARE(studio.exitCode(), 0);

    // Nothing unexpected on standard error or in the log.
    const QList<QByteArray> errors = studio.readAllStandardError().split('\n');
    for (const QByteArray &line : errors) {
        if (line.trimmed().isEmpty() || line.contains("XDG_RUNTIME_DIR"))
            continue;
        QFAIL(qPrintable(QStringLiteral("unexpected output: ") + QString::fromLocal8Bit(line)));
    }
    QFile log(t.userPath() + QStringLiteral("logstudio.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray logText = log.readAll();
    QVERIFY(logText.contains("Starting Velmor Studio v2.5.1.3"));
    QVERIFY2(!logText.contains("!ERROR!"), logText.constData());

    CPlaylist stored;
    QVERIFY(stored.Load(workPath));
    QCOMPARE(stored.m_background.size(), 1);
    QCOMPARE(stored.m_background.first()->id, QStringLiteral("mine"));
    QCOMPARE(stored.m_background.first()->file.toLower(), mine.toLower());
}

QTEST_GUILESS_MAIN(TestStudioSession)
#include "tst_studiosession.moc"
