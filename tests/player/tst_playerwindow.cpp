// The built player's show modes on a real X server: a window titled with the scenes'
// names opens, and Esc closes it (the player then ends).
#include "engine/CPlaylist.h"
#include "tests/support/TestInstallation.h"
#include "tests/support/XServer.h"

#include <QtTest>
#include <memory>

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
    // Without DISPLAY no connection to an X server can be made, so the whole test case is skipped
    // rather than failed.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (scripts/test.sh runs the tests under Xvfb)");
    m_x = std::make_unique<XServer>();
    QVERIFY(m_x->isValid());
    QVERIFY(m_installation.isValid());
    // Aurora is a background scene and Rings a foreground one, so the layered row can show both in
    // one window.
    SceneRecipe aurora;
    aurora.name = "Aurora";
    aurora.flags = CScene::FlagBackground;
    SceneRecipe rings;
    rings.name = "Rings";
    rings.flags = CScene::FlagForeground;
    m_installation.writeScene(m_installation.appPath() + "scenes/Aurora.vxc", aurora);
    m_installation.writeScene(m_installation.appPath() + "scenes/Rings.vxc", rings);
    // This is a copy of Rings whose file name holds a semicolon. The row using it expects the
    // window title to carry the scene's name, Rings, and no piece of the path.
    m_installation.writeScene(m_installation.appPath() + "scenes/Mix;Rings.vxc", rings);

    CPlaylist playlist;
    // This is a timeline playlist with one standalone entry of duration 30, naming Rings through
    // the [apppath] placeholder. The playlist row expects that scene's name in the title.
    playlist.m_timeline = true;
    auto *entry = new CPlaylistEntry;
    entry->file = "[apppath]scenes/Rings.vxc";
    entry->duration = 30;
    playlist.m_standalone << entry;
    // mkpath creates the playlists folder under the user path when it is missing, so that Save has
    // a folder to write into.
    QVERIFY(QDir().mkpath(m_installation.userPath() + "playlists"));
    QVERIFY(playlist.Save(m_installation.userPath() + "playlists/Mix.vxp"));
}

void TestPlayerWindow::showsAndClosesOnEscape_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("title");

    // Each row pairs a mode flag and a --scene value with the title the window must get. The title
    // is a fixed prefix followed by the scene names joined by " + ".
    QTest::newRow("studio preview") << QStringList{"-s", "--scene", m_installation.appPath() + "scenes/Aurora.vxc"}
                                    << "Velmor - Aurora";
    QTest::newRow("timeline entry, layered")
        << QStringList{"-w", "--scene", "[apppath]scenes/Aurora.vxc;[apppath]scenes/Rings.vxc;"}
        << "Velmor - Aurora + Rings";
    QTest::newRow("studio preview, ; in the path")
        << QStringList{"-s", "--scene", m_installation.appPath() + "scenes/Mix;Rings.vxc"} << "Velmor - Rings";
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
    // findWindow is polled for up to 15 s. A result of 0 means that no window with this title
    // exists yet.
    QTRY_VERIFY_WITH_TIMEOUT((window = x.findWindow(title)) != 0, 15000);
    // The player must still be running once its window is found, so a player that ends right after
    // showing a window fails here.
    QCOMPARE(player.state(), QProcess::Running);

    // Escape is sent to the found window. The test expects this to end the player with exit code 0
    // and a normal exit.
    x.pressEscape(window);
    const bool ended = player.waitForFinished(10000);
    // Killing the player on timeout stops it from outliving the test before the failure is
    // reported.
    if (!ended)
        player.kill();
    QVERIFY(ended);
    QCOMPARE(player.exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.exitCode(), 0);
}

// A core application is enough here, because the windows belong to the started player process and
// are reached through XServer.
QTEST_GUILESS_MAIN(TestPlayerWindow)
#include "tst_playerwindow.moc"
