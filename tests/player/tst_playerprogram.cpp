// The stand-in player's parts: reading its command line and turning a scene argument
// into the timed shots it shows or records.
#include "engine/CPlaylist.h"
#include "tests/support/TestInstallation.h"
#include "tools/player/PlayerOptions.h"
#include "tools/player/ShowProgram.h"
#include "tools/player/VideoRecorder.h"

#include <QtTest>

// Tests the player's pieces in-process: PlayerOptions parsing, VideoRecorder::frameSize, and
// ShowProgram turning a scene or playlist argument into shots.
class TestPlayerProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void options_data();
    void options();
    void frameSize_data();
    void frameSize();
    void sceneArgument_data();
    void sceneArgument();
    void timelinePlaylist();
    void unreadablePlaylist();

private:
    ShowProgram::Resolver resolver() const;

    // Holds the scene and playlist files that every test reads; resolver() reaches it through a
    // pointer.
    TestInstallation m_installation;
};

// Writes six scenes under appPath, one per scene flag plus one with no flags. One file name
// contains ';', so sceneArgument can check that such a path is not split into layers.
void TestPlayerProgram::initTestCase()
{
    QVERIFY(m_installation.isValid());
    const struct { const char *file; const char *name; int flags; } scenes[] = {
        {"scenes/Aurora.vxc", "Aurora", CScene::FlagBackground},
        {"scenes/Rings.vxc", "Rings", CScene::FlagForeground},
        {"scenes/Blur.vxc", "Blur", CScene::FlagPostprocessing},
        {"scenes/Wipe.vxc", "Wipe", CScene::FlagTransition},
        {"scenes/Solo.vxc", "Solo", 0},
        {"scenes/Semi;colon.vxc", "Semicolon", CScene::FlagForeground},
    };
    for (const auto &scene : scenes) {
        SceneRecipe recipe;
        recipe.name = QString::fromLatin1(scene.name);
        recipe.flags = scene.flags;
        recipe.thumbnailSize = QSize(32, 18);
        QVERIFY(!m_installation.writeScene(m_installation.appPath() + QLatin1String(scene.file), recipe).isEmpty());
    }
}

// The lambda captures a pointer to m_installation, not a copy, so the resolver is only usable
// while this test object lives. Each path is forwarded to TestInstallation::resolve.
ShowProgram::Resolver TestPlayerProgram::resolver() const
{
    const TestInstallation *installation = &m_installation;
    return [installation](const QString &path) { return installation->resolve(path); };
}

// Rows without --width, --rectime or --recfps expect 1920, -1 and 30, the values the parser falls
// back to.
void TestPlayerProgram::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("record");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("recordFile");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("fps");
    QTest::addColumn<bool>("randomize");

    // The mode is the first dash word with its dash removed, for example "-s" gives "s".
    QTest::newRow("studio preview") << QStringList{"-s", "--scene", "/s/a.vxc"}
                                    << false << "s" << "/s/a.vxc" << "" << 1920.0 << -1.0 << 30.0 << false;
    QTest::newRow("configuration preview") << QStringList{"-f", "--scene", "/s/a.vxc"}
                                           << false << "f" << "/s/a.vxc" << "" << 1920.0 << -1.0 << 30.0 << false;
    QTest::newRow("vr preview") << QStringList{"-v", "--scene", "[apppath]x.vxc;;/s/b.vxc"}
                                << false << "v" << "[apppath]x.vxc;;/s/b.vxc" << "" << 1920.0 << -1.0 << 30.0 << false;
    QTest::newRow("timeline entry, empty scene") << QStringList{"-w", "--scene", ""}
                                                 << false << "w" << "" << "" << 1920.0 << -1.0 << 30.0 << false;
    // A playlist is played with any mode word QML passes.
    QTest::newRow("playlist mode word") << QStringList{"-loop", "--scene", "[userpath]playlists/Mix.vxp"}
                                        << false << "loop" << "[userpath]playlists/Mix.vxp" << "" << 1920.0
                                        << -1.0 << 30.0 << false;
    // With -r the next argument is the output file, the action becomes Record and the mode stays
    // empty. --width keeps its fraction as 640.5. --height, --rttscale and --music are accepted
    // here but not checked.
    QTest::newRow("recording") << QStringList{"-r", "/v/show.avi.tmp.avi", "--scene", "/p/Show.vxp",
                                              "--width", "640.5", "--height", "360", "--rectime", "25",
                                              "--recfps", "24", "--rttscale", "2", "--music", "/m/a.wav", "--rand"}
                               << true << "" << "/p/Show.vxp" << "/v/show.avi.tmp.avi" << 640.5 << 25.0 << 24.0
                               << true;
    // A leading unknown option and a stray word are ignored, and --fullscreen is not taken as the
    // mode word.
    QTest::newRow("unknown options tolerated") << QStringList{"--fullscreen", "-s", "--scene", "/s/a.vxc", "stray"}
                                               << false << "s" << "/s/a.vxc" << "" << 1920.0 << -1.0 << 30.0
                                               << false;
}

void TestPlayerProgram::options()
{
    QFETCH(QStringList, arguments);
    const PlayerOptions options = PlayerOptions::parse(arguments);
    QTEST(options.action == PlayerOptions::Action::Record, "record");
    QTEST(options.mode, "mode");
    QTEST(options.scene, "scene");
    QTEST(options.recordFile, "recordFile");
    QTEST(options.width, "width");
    QTEST(options.recordSeconds, "seconds");
    QTEST(options.fps, "fps");
    QTEST(options.randomize, "randomize");
}

// Each side is rounded down to an even integer with a floor of 2. For example 640.5 becomes 640,
// 161 and 91 become 160 and 90, and 0 or -5 become 2.
void TestPlayerProgram::frameSize_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("even") << 960.0 << 540.0 << QSize(960, 540);
    QTest::newRow("half of an odd width") << 640.5 << 360.0 << QSize(640, 360);
    QTest::newRow("odd") << 161.0 << 91.0 << QSize(160, 90);
    QTest::newRow("nothing") << 0.0 << -5.0 << QSize(2, 2);
}

void TestPlayerProgram::frameSize()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QTEST(VideoRecorder::frameSize(width, height), "expected");
}

// The title joins the scene names with " + ". A missing file still gives one background shot
// titled after its base name, and an empty argument gives "No scene" with no slots.
void TestPlayerProgram::sceneArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("title");
    // Which slots are filled: b(ackground), f(oreground), p(ost-processing), t(ransition).
    QTest::addColumn<QString>("slots");

    QTest::newRow("background scene") << "[apppath]scenes/Aurora.vxc" << "Aurora" << "b";
    QTest::newRow("foreground scene") << "[apppath]scenes/Rings.vxc" << "Rings" << "f";
    QTest::newRow("post-processing scene") << "[apppath]scenes/Blur.vxc" << "Blur" << "p";
    QTest::newRow("transition scene") << "[apppath]scenes/Wipe.vxc" << "Wipe" << "t";
    QTest::newRow("standalone scene") << "[apppath]scenes/Solo.vxc" << "Solo" << "b";
    // Fields of a layered text go by position, whatever the scenes' own types.
    QTest::newRow("layered, all three") << "[apppath]scenes/Aurora.vxc;[apppath]scenes/Rings.vxc;[apppath]scenes/Blur.vxc"
                                        << "Aurora + Rings + Blur" << "bfp";
    // The empty middle field leaves the foreground slot unset, so Solo is the background and Blur
    // the post-processing scene.
    QTest::newRow("post-processing preview") << "[apppath]scenes/Solo.vxc;;[apppath]scenes/Blur.vxc"
                                             << "Solo + Blur" << "bp";
    // The whole path must be taken as one scene here, and its Foreground flag puts it in the
    // foreground slot.
    QTest::newRow("scene whose path holds ;") << "[apppath]scenes/Semi;colon.vxc" << "Semicolon" << "f";
    QTest::newRow("missing scene file") << "[apppath]scenes/Gone.vxc" << "Gone" << "b";
    QTest::newRow("empty") << "" << "No scene" << "";
}

// Every row, including the missing file and the empty text, must build and give exactly one shot.
void TestPlayerProgram::sceneArgument()
{
    QFETCH(QString, argument);
    ShowProgram program;
    QString error;
    QVERIFY(program.build(argument, resolver(), false, &error));
    QCOMPARE(program.shots().size(), 1);
    const Shot &shot = program.shots().first();
    QTEST(shot.title(), "title");
    // The letters are appended in b, f, p, t order so that they match the slots column.
    QString filled;
    if (shot.background) filled += 'b';
    if (shot.foreground) filled += 'f';
    if (shot.postprocessing) filled += 'p';
    if (shot.transition) filled += 't';
    QTEST(filled, "slots");
}

// Saves a timeline playlist with four entries under userPath and builds from it. The zero-length
// entry is dropped, leaving three shots of 2, 3 and 1 seconds, 6 in all.
void TestPlayerProgram::timelinePlaylist()
{
    const auto entry = [](const QString &file, int duration, bool layered, int flags) {
        auto *e = new CPlaylistEntry;
        e->file = file;
        e->duration = duration;
        e->layered = layered;
        e->sceneFlags = flags;
        return e;
    };
    CPlaylist playlist;
    playlist.m_timeline = true;
    // The first entry is layered, with a trailing ';' after two scene paths, so its single shot is
    // titled "Aurora + Rings".
    playlist.m_standalone << entry("[apppath]scenes/Aurora.vxc;[apppath]scenes/Rings.vxc;", 2, true, 0)
                          << entry("[apppath]scenes/Blur.vxc", 0, false, 0) // no time: not shown
                          << entry("[apppath]scenes/Rings.vxc", 3, false, 0)
                          << entry("[apppath]scenes/Wipe.vxc", 1, false, 8);
    const QString path = m_installation.userPath() + "playlists/Show.vxp";
    QVERIFY(QDir().mkpath(m_installation.userPath() + "playlists"));
    QVERIFY(playlist.Save(path));

    ShowProgram program;
    QString error;
    QVERIFY(program.build("[userpath]playlists/Show.vxp", resolver(), false, &error));
    QStringList titles;
    QList<double> seconds;
    for (const Shot &shot : program.shots()) {
        titles << shot.title();
        seconds << shot.seconds;
    }
    QCOMPARE(titles, QStringList({"Aurora + Rings", "Rings", "Wipe"}));
    QCOMPARE(seconds, QList<double>({2, 3, 1}));
    QCOMPARE(program.totalSeconds(), 6.0);

    // The show loops: 7.5 s in is 1.5 s into the first entry again.
    double timeInShot = -1;
    // The time wraps at the total: 7.5 minus 6 is 1.5, which falls inside the first shot's 0 to 2
    // s span. 5.25 lies in Wipe's 5 to 6 s span, 0.25 s into it.
    QCOMPARE(program.shotAt(7.5, &timeInShot).title(), QStringLiteral("Aurora + Rings"));
    QCOMPARE(timeInShot, 1.5);
    QCOMPARE(program.shotAt(5.25, &timeInShot).title(), QStringLiteral("Wipe"));
    QCOMPARE(timeInShot, 0.25);
}

// A playlist file that does not exist makes build fail, and the error text must name the file.
void TestPlayerProgram::unreadablePlaylist()
{
    ShowProgram program;
    QString error;
    QVERIFY(!program.build("[userpath]playlists/Nowhere.vxp", resolver(), false, &error));
    QVERIFY2(error.contains("Nowhere.vxp"), qPrintable(error));
}

QTEST_MAIN(TestPlayerProgram)
#include "tst_playerprogram.moc"
