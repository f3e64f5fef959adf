// The Studio's main view model: its own setters and list property, and that the shared
// catalogue and playlist operations reach QML through it.
#include "shell/CatalogueLoader.h"
#include "studio/CMainViewModel.h"
#include "tests/playlists/PlaylistFixture.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QTest>

// Most tests build a PlaylistFixture before the CMainViewModel, because the view model takes its
// configuration from what the fixture sets up, as the construction test compares. Each test uses
// its own view model on the stack, driving it through setters, QSignalSpy or QML's property
// system, and checks signals, filter row counts and files on disk. The tests of playlist
// operations connect to signals to record their order. Then the fake player confirms that viewing
// a playlist started it.
class TestMainViewModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void construction();
    void randomizeScenes();
    void ffmpegPath();
    void activeScene();
    void playlistsListProperty();
    void playlistOperationsSignalInOrder();
    void searchAndTagsReachTheFilter();
    void instanceIsClearedOnDestruction();
};

void TestMainViewModel::initTestCase()
{
    // As start-up registers it: QML then knows the list type of the playlists property.
    qmlRegisterType<CPlaylistViewModel>("Velmor", 1, 0, "PlaylistViewModel");
}

void TestMainViewModel::construction()
{
    // The fixture must exist first: the view model's configuration is the fixture's.
    PlaylistFixture f;
    CMainViewModel vm;
    QCOMPARE(vm.configuration(), f.cfg());
    QVERIFY(vm.filteredScenes());
    QCOMPARE(vm.filteredScenes()->sourceModel(), nullptr);
    QCOMPARE(vm.allScenes(), nullptr);
    QCOMPARE(vm.tags(), nullptr);
    QCOMPARE(vm.activeScene(), nullptr);
    QCOMPARE(vm.activePlaylist(), nullptr);
    QVERIFY(vm.playlists().isEmpty());
    QVERIFY(!vm.randomizeScenes());
}

void TestMainViewModel::randomizeScenes()
{
    PlaylistFixture f;
    CMainViewModel vm;
    QSignalSpy spy(&vm, &CMainViewModel::randomizeScenesChanged);
    // The setter returns whether the value changed; false for an unchanged value and no signal.
    QVERIFY(!vm.setRandomizeScenes(false));
    QCOMPARE(spy.count(), 0);
    QVERIFY(vm.setRandomizeScenes(true));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toBool(), true);
    QVERIFY(vm.property("randomizeScenes").toBool());
    // The flag lives only in memory; no configuration file appears.
    QVERIFY(!QFileInfo::exists(f.app->m_cfgFilePath)); // never stored
}

void TestMainViewModel::ffmpegPath()
{
    PlaylistFixture f;
    CMainViewModel vm;
    QSignalSpy spy(&vm, &CMainViewModel::ffmpegPathChanged);
    // Set to the value it already holds, so no signal is expected.
    vm.setFFmpegPath(QStringLiteral("ffmpeg"));
    QCOMPARE(spy.count(), 0);
    // setProperty goes through the QML property's setter, which writes to the shared
    // configuration.
    QVERIFY(vm.setProperty("ffmpegPath", QStringLiteral("/opt/ffmpeg/bin/ffmpeg")));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(f.cfg()->ffmpegPath, QStringLiteral("/opt/ffmpeg/bin/ffmpeg"));
    QCOMPARE(vm.ffmpegPath(), f.cfg()->ffmpegPath);
    QVERIFY(!QFileInfo::exists(f.app->m_cfgFilePath)); // saved by the hooks, not here
}

void TestMainViewModel::activeScene()
{
    PlaylistFixture f;
    CSceneViewModel *a = f.addScene(QStringLiteral("A.vxc"), QStringLiteral("a"), 1);
    CMainViewModel vm;
    QSignalSpy spy(&vm, &CMainViewModel::activeSceneChanged);
    vm.setActiveScene(a);
    // Setting the same scene twice emits once.
    vm.setActiveScene(a);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(vm.activeScene(), a);
    QVERIFY(!a->selected()); // the selection is not touched
    vm.setActiveScene(nullptr);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(vm.activeScene(), nullptr);
}

void TestMainViewModel::playlistsListProperty()
{
    PlaylistFixture f;
    f.writeSelection(QStringLiteral("A"), {});
    f.writeSelection(QStringLiteral("B"), {});
    QScopedPointer<CPlaylistViewModel> a(PlaylistFixture::makePlaylist(f.playlistFile("A"), "A"));
    QScopedPointer<CPlaylistViewModel> b(PlaylistFixture::makePlaylist(f.playlistFile("B"), "B"));
    // Tracks whether anything deletes the playlist while the list is being changed.
    QPointer<CPlaylistViewModel> guardA(a.data());
    CMainViewModel vm;
    vm.setAllScenes(&f.catalogue);
    QSignalSpy spy(&vm, &CMainViewModel::playlistsChanged);
    // Filling the list from C++ emits no playlistsChanged.
    vm.setPlaylists({a.data(), b.data()});
    QCOMPARE(spy.count(), 0);

    QQmlListReference list(&vm, "playlists");
    QVERIFY(list.isValid());
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.at(1), b.data());
    // Appending through QML is accepted without error, but the count stays at 2.
    list.append(a.data()); // accepted, ignored
    QCOMPARE(list.count(), 2);
    // Clearing empties the view model's list without deleting the playlists or emitting a signal.
    list.clear();
    QCOMPARE(list.count(), 0);
    QVERIFY(vm.playlists().isEmpty());
    QVERIFY(guardA); // nothing deleted
    QCOMPARE(spy.count(), 0);
}

void TestMainViewModel::playlistOperationsSignalInOrder()
{
    PlaylistFixture f;
    // The fake player records its starts, so viewPlaylist can be checked without a real player.
    f.installation.installFakePlayer();
    CMainViewModel vm;
    vm.setAllScenes(&f.catalogue);
    vm.setPlaylists({});
    QStringList order;
    connect(&vm, &CMainViewModel::playlistsChanged, [&] { order << QStringLiteral("playlists"); });
    connect(&vm, &CMainViewModel::activePlaylistChanged, [&] { order << QStringLiteral("active"); });

    vm.addPlaylist(QStringLiteral("Mix"));
    QCOMPARE(order, (QStringList{"playlists", "active"}));
    QVERIFY(vm.activePlaylist());
    QCOMPARE(vm.property("activePlaylist").value<CPlaylistViewModel *>(), vm.activePlaylist());
    QVERIFY(vm.activePlaylist()->isPlaylist());
    // Owned here so that the added playlist is deleted when the test returns.
    QScopedPointer<CPlaylistViewModel> added(vm.activePlaylist());

    vm.viewPlaylist(QStringLiteral("Mix"), QStringLiteral("w"));
    // Retried because the player starts asynchronously.
    QTRY_COMPARE(f.installation.playerStarts().size(), 1);

    order.clear();
    vm.deletePlaylist(QStringLiteral("Mix"));
    QCOMPARE(order, (QStringList{"playlists", "active"}));
    QCOMPARE(vm.activePlaylist(), nullptr);
    QVERIFY(!QFileInfo::exists(f.playlistFile(QStringLiteral("Mix"))));
}

void TestMainViewModel::searchAndTagsReachTheFilter()
{
    PlaylistFixture f;
    f.installation.writeScene(QStringLiteral("[userpath]scenes/Ocean.vxc"), [] {
        SceneRecipe s;
        s.name = QStringLiteral("Ocean");
        s.tags = QStringList{QStringLiteral("Water")};
        s.relicensing = true;
        s.thumbnailSize = QSize();
        return s;
    }());
    f.installation.writeScene(QStringLiteral("[userpath]scenes/Desert.vxc"), [] {
        SceneRecipe s;
        s.name = QStringLiteral("Desert");
        s.relicensing = true;
        s.thumbnailSize = QSize();
        return s;
    }());
    CMainViewModel vm;
    CatalogueLoader::load(&vm);
    QCOMPARE(vm.filteredScenes()->rowCount(), 2);
    // Lower-case "oce" still matches Ocean and not Desert.
    vm.searchScenes(QStringLiteral("oce"));
    QCOMPARE(vm.filteredScenes()->rowCount(), 1);
    // The search is cleared first, so the next count depends only on the tag.
    vm.searchScenes(QString());
    vm.selectTag(QStringLiteral("Water"), true);
    QCOMPARE(vm.filteredScenes()->rowCount(), 1);
    vm.selectTag(QStringLiteral("Water"), false);
    QCOMPARE(vm.filteredScenes()->rowCount(), 2);
}

void TestMainViewModel::instanceIsClearedOnDestruction()
{
    PlaylistFixture f;
    // The static instance is set by hand, and the destructor must reset it to null.
    CMainViewModel::instance = new CMainViewModel;
    delete CMainViewModel::instance;
    QCOMPARE(CMainViewModel::instance, nullptr);
}

QTEST_GUILESS_MAIN(TestMainViewModel)
#include "tst_mainviewmodel.moc"
