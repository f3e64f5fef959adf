// The playlist view model of the program variant this test is linked with.
#include "tests/playlists/PlaylistFixture.h"

#include <QQmlEngine>
#include <QQmlListReference>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QTest>

// Each test builds its own fixture. The studio build adds tests for the recording settings, while
// the other build checks that timeline playlists stay untouched.
class TestPlaylistViewModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void construction();
    void rename_data();
    void rename();
    void findScene_data();
    void findScene();
    void findSceneFollowsTheCatalogue();
    void loadScenesFindsEntriesOfEveryList();
    void saveWritesOnlyWhenChangedOrForced();
    void saveFilesScenesByType_data();
    void saveFilesScenesByType();
    void reselectedSceneGoesToTheEnd();
    void sameFileInOtherCaseIsOneEntry();
    void deletedPlaylistIsNeverWritten();
    void scenesListProperty();
#ifdef VELMOR_STUDIO
    void recordingSettings_data();
    void recordingSettings();
#else
    void timelinePlaylistIsNeverRewritten();
#endif
};

void TestPlaylistViewModel::construction()
{
    PlaylistFixture f;
    CSceneViewModel *a = f.addScene(QStringLiteral("A.vxc"), QStringLiteral("a"), 1);
    CSceneViewModel *b = f.addScene(QStringLiteral("B.vxc"), QStringLiteral("b"), 2);
    const QString path = f.writeSelection(QStringLiteral("Chill"), {a, b});

    // Construction reads only the engine playlist. The scene view models of a playlist appear only
    // after loadScenes.
    QScopedPointer<CPlaylistViewModel> playlist(f.makePlaylist(path, QStringLiteral("Chill")));
    QCOMPARE(playlist->name(), QStringLiteral("Chill"));
    QCOMPARE(playlist->filepath(), path);
    QCOMPARE(playlist->scenesSelected(), 2); // the engine's total of the loaded file
    QVERIFY(playlist->scenes().isEmpty());   // view-model form only once active
    QVERIFY(!playlist->isLoaded());
#ifdef VELMOR_STUDIO
    QVERIFY(!playlist->isPlaylist());
    // A new playlist of the Studio is a timeline playlist even though no file exists yet.
    CPlaylistViewModel fresh(f.playlistFile(QStringLiteral("New")), QStringLiteral("New"), true);
    QVERIFY(fresh.isPlaylist());
    QCOMPARE(fresh.scenesSelected(), 0);
#endif
}

void TestPlaylistViewModel::rename_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("otherFile"); // another playlist's file, relative to [userpath]; may be empty
    QTest::addColumn<bool>("configuredIsOwn"); // the playlist to run names this playlist
    QTest::addColumn<bool>("renamed");

    // configuredIsOwn decides whether playlistToRun names Chill. A successful rename must move
    // that setting to the new path and leave any other playlist's setting alone.
    QTest::newRow("plain, to run") << "Night" << "" << true << true;
    QTest::newRow("plain, other to run") << "Night" << "" << false << true;
    QTest::newRow("blank inside") << "Late Night" << "" << true << true;
    QTest::newRow("same name") << "Chill" << "" << true << false;
    // Renaming onto an existing playlist's file is refused, and that file's bytes must stay
    // unchanged.
    QTest::newRow("onto an existing playlist") << "Night" << "playlists/Night.vxp" << true << false;
    QTest::newRow("empty") << "" << "" << true << false;
    QTest::newRow("dot") << "." << "" << true << false;
    QTest::newRow("dot dot") << ".." << "" << true << false;
    QTest::newRow("slash") << "../Escape" << "" << true << false;
    QTest::newRow("backslash") << "..\\Escape" << "" << true << false;
    QTest::newRow("subfolder") << "sub/Night" << "" << true << false;
    QTest::newRow("colon, refused by other systems") << "Night: 2" << "" << true << false;
    QTest::newRow("spaces only") << "  " << "" << true << false;
}

void TestPlaylistViewModel::rename()
{
    QFETCH(QString, newName);
    QFETCH(QString, otherFile);
    QFETCH(bool, configuredIsOwn);
    QFETCH(bool, renamed);

    PlaylistFixture f;
    CSceneViewModel *a = f.addScene(QStringLiteral("A.vxc"), QStringLiteral("a"), 1);
    const QString oldPath = f.writeSelection(QStringLiteral("Chill"), {a});
    QByteArray otherContent;
    if (!otherFile.isEmpty()) {
        f.writeSelection(QFileInfo(otherFile).completeBaseName(), {});
        QFile other(f.installation.userPath() + otherFile);
        QVERIFY(other.open(QIODevice::ReadOnly));
        otherContent = other.readAll();
    }
    // The sub folder exists, so "sub/Night" would be a valid path, yet the name must still be
    // refused.
    QDir().mkpath(f.playlistFolder() + QStringLiteral("/sub"));
    const QString otherRun = f.playlistFile(QStringLiteral("Other"));
    f.cfg()->playlistToRun = configuredIsOwn ? oldPath : otherRun;

    QScopedPointer<CPlaylistViewModel> playlist(f.makePlaylist(oldPath, QStringLiteral("Chill")));
    QSignalSpy nameSpy(playlist.data(), &CPlaylistViewModel::nameChanged);
    // A successful setName moves the file inside the folder and emits nameChanged once. A refused
    // name leaves name, path, file and signal untouched.
    playlist->setName(newName);

    const QString newPath = f.playlistFile(newName);
    if (renamed) {
        QCOMPARE(playlist->name(), newName);
        QCOMPARE(playlist->filepath(), newPath);
        QVERIFY(QFileInfo::exists(newPath));
        QVERIFY(!QFileInfo::exists(oldPath));
        QCOMPARE(nameSpy.count(), 1);
        QCOMPARE(f.cfg()->playlistToRun, configuredIsOwn ? newPath : otherRun);
        playlist->setName(newName); // again: nothing more
        QCOMPARE(nameSpy.count(), 1);
    } else {
        QCOMPARE(playlist->name(), QStringLiteral("Chill"));
        QCOMPARE(playlist->filepath(), oldPath);
        QVERIFY(QFileInfo::exists(oldPath));
        QCOMPARE(nameSpy.count(), 0);
        QCOMPARE(f.cfg()->playlistToRun, configuredIsOwn ? oldPath : otherRun);
        // A save still goes to the playlist's own file.
        playlist->loadScenes(&f.catalogue);
        QVERIFY(playlist->save(true));
        QScopedPointer<CPlaylistViewModel> reread(f.makePlaylist(oldPath, QStringLiteral("Chill")));
        QCOMPARE(reread->scenesSelected(), 1);
        // Nothing appeared outside the playlist folder, nothing was overwritten.
        QVERIFY(!QFileInfo::exists(f.installation.userPath() + QStringLiteral("Escape.vxp")));
        // root() is the installation's top folder, checked in case ".." were resolved one level
        // further.
        QVERIFY(!QFileInfo::exists(f.installation.root() + QStringLiteral("/Escape.vxp")));
        QVERIFY(!QFileInfo::exists(f.installation.userPath() + QStringLiteral("playlists/sub/Night.vxp")));
        if (!otherFile.isEmpty()) {
            QFile other(f.installation.userPath() + otherFile);
            QVERIFY(other.open(QIODevice::ReadOnly));
            QCOMPARE(other.readAll(), otherContent);
        }
    }
}

void TestPlaylistViewModel::findScene_data()
{
    QTest::addColumn<QString>("entryId");
    QTest::addColumn<QString>("entryFile"); // "A", "a" ... name a scene file; the case is kept
    QTest::addColumn<QString>("expected");  // the scene found, by file name; empty for none
    QTest::addColumn<QString>("idAfter");

    // Ids are compared first. A path, compared ignoring case, is tried only when the entry's id is
    // empty or the scene has no id. A path match also copies the scene's id into an entry that had
    // none.
    QTest::newRow("by id, no file") << "id-c" << "" << "C.vxc" << "id-c";
    QTest::newRow("by path, id filled in") << "" << "A.vxc" << "A.vxc" << "id-a";
    QTest::newRow("by path ignoring case") << "" << "a.VXC" << "A.vxc" << "id-a";
    QTest::newRow("scene without id, by path") << "stale" << "B.vxc" << "B.vxc" << "stale";
    // A has id-a, so an entry with a different id cannot reach A by its path.
    QTest::newRow("other id never matches") << "id-x" << "A.vxc" << "" << "id-x";
    QTest::newRow("id wins over path") << "id-c" << "A.vxc" << "C.vxc" << "id-c";
    QTest::newRow("nothing") << "" << "Missing.vxc" << "" << "";
}

void TestPlaylistViewModel::findScene()
{
    QFETCH(QString, entryId);
    QFETCH(QString, entryFile);
    QFETCH(QString, expected);
    QFETCH(QString, idAfter);

    PlaylistFixture f;
    f.addScene(QStringLiteral("A.vxc"), QStringLiteral("id-a"));
    // B has no id, so only its path can find it.
    f.addScene(QStringLiteral("B.vxc"), QString());
    f.addScene(QStringLiteral("C.vxc"), QStringLiteral("id-c"));
    const QString folder = f.installation.userPath() + QStringLiteral("scenes/");

    // An empty file column gives the entry a null file instead of the bare scene folder.
    QScopedPointer<CPlaylistEntry> e(PlaylistFixture::entry(entryId, entryFile.isEmpty() ? QString() : folder + entryFile));
    CSceneViewModel *found = CPlaylistViewModel::findScene(&f.catalogue, e.data());
    QCOMPARE(found ? QFileInfo(found->filepath()).fileName() : QString(), expected);
    // findScene may fill in the entry's id, so the id is checked after the look-up.
    QCOMPARE(e->id, idAfter);
}

// Scenes that come and go after the first look-up are found, or no longer found, at once.
void TestPlaylistViewModel::findSceneFollowsTheCatalogue()
{
    PlaylistFixture f;
    f.addScene(QStringLiteral("A.vxc"), QStringLiteral("id-a"));
    const QString folder = f.installation.userPath() + QStringLiteral("scenes/");
    const auto find = [&f](const QString &id, const QString &file) {
        QScopedPointer<CPlaylistEntry> e(PlaylistFixture::entry(id, file));
        return CPlaylistViewModel::findScene(&f.catalogue, e.data());
    };
    QCOMPARE(find(QStringLiteral("id-b"), QString()), nullptr);

    CSceneViewModel *b = f.addScene(QStringLiteral("B.vxc"), QStringLiteral("id-b"));
    QCOMPARE(find(QStringLiteral("id-b"), QString()), b);
    QCOMPARE(find(QString(), folder + QStringLiteral("b.VXC")), b);

    // B is removed from the model, and the very next look-ups miss it by id and by path alike.
    f.catalogue.removeAt(1);
    QCOMPARE(find(QStringLiteral("id-b"), QString()), nullptr);
    QCOMPARE(find(QString(), folder + QStringLiteral("B.vxc")), nullptr);

    // The first in catalogue order wins, also when it arrives later.
    CSceneViewModel *copy = f.addScene(QStringLiteral("Copy.vxc"), QStringLiteral("id-a"));
    // Moving Copy in front of A makes it first in the catalogue. Both share id-a, and the first
    // one wins.
    f.catalogue.move(1, 0);
    QCOMPARE(find(QStringLiteral("id-a"), QString()), copy);
}

void TestPlaylistViewModel::loadScenesFindsEntriesOfEveryList()
{
    PlaylistFixture f;
    CSceneViewModel *bg = f.addScene(QStringLiteral("Bg.vxc"), QStringLiteral("bg"), 1);
    CSceneViewModel *tr = f.addScene(QStringLiteral("Tr.vxc"), QStringLiteral("tr"), 8);
    CSceneViewModel *st = f.addScene(QStringLiteral("St.vxc"), QStringLiteral("st"), 0);
    CSceneViewModel *fg = f.addScene(QStringLiteral("Fg.vxc"), QStringLiteral("fg"), 2);

    CPlaylist file;
    // These entries find their scenes by id only, by an upper-cased path, by both, and by id
    // despite a stale path. "gone" matches nothing and is left out.
    file.m_transition.append(PlaylistFixture::entry(QStringLiteral("tr"), QString()));
    file.m_standalone.append(PlaylistFixture::entry(QString(), st->filepath().toUpper()));
    file.m_background.append(PlaylistFixture::entry(QStringLiteral("bg"), bg->filepath()));
    file.m_background.append(PlaylistFixture::entry(QStringLiteral("gone"), QStringLiteral("/nowhere/Gone.vxc")));
    file.m_foreground.append(PlaylistFixture::entry(QStringLiteral("fg"), QStringLiteral("/moved/Fg.vxc")));
    const QString path = f.playlistFile(QStringLiteral("Mixed"));
    QVERIFY(file.Save(path));

    QScopedPointer<CPlaylistViewModel> playlist(f.makePlaylist(path, QStringLiteral("Mixed")));
    playlist->loadScenes(&f.catalogue);
    // Lists in the order standalone, background, foreground, post-processing, transition;
    // the entry whose scene is not in the catalogue is left out.
    QCOMPARE(playlist->scenes(), (QList<CSceneViewModel *>{st, bg, fg, tr}));
    QVERIFY(playlist->isLoaded());

    playlist->loadScenes(&f.catalogue); // once only
    QCOMPARE(playlist->scenes().size(), 4);
}

void TestPlaylistViewModel::saveWritesOnlyWhenChangedOrForced()
{
    PlaylistFixture f;
    CSceneViewModel *a = f.addScene(QStringLiteral("A.vxc"), QStringLiteral("a"), 1);
    CSceneViewModel *b = f.addScene(QStringLiteral("B.vxc"), QStringLiteral("b"), 4);
    const QString path = f.writeSelection(QStringLiteral("Chill"), {a, b});
    QScopedPointer<CPlaylistViewModel> playlist(f.makePlaylist(path, QStringLiteral("Chill")));
    playlist->loadScenes(&f.catalogue);

    // Removing the file shows whether a save writes it.
    QVERIFY(QFile::remove(path));
    // The selection is unchanged and the save is not forced, so save returns false and writes
    // nothing.
    QVERIFY(!playlist->save(false));
    QVERIFY(!QFileInfo::exists(path));
    // A forced save writes the file even though nothing changed.
    QVERIFY(playlist->save(true));
    QVERIFY(QFileInfo::exists(path));

    // A changed selection is written without force.
    QVERIFY(QFile::remove(path));
    // Keeping only a drops b, the post-processing scene, so that list reads back empty.
    playlist->setScenes({a});
    QVERIFY(playlist->save(false));
    QScopedPointer<CPlaylistViewModel> reread(f.makePlaylist(path, QStringLiteral("Chill")));
    QCOMPARE(reread->scenesSelected(), 1);
    QCOMPARE(PlaylistFixture::files(reread->playlist().m_background), QStringList{a->filepath()});
    QVERIFY(reread->playlist().m_postprocessing.isEmpty());
}

void TestPlaylistViewModel::saveFilesScenesByType_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("list");

    QTest::newRow("background") << 1 << "background";
    QTest::newRow("foreground") << 2 << "foreground";
    QTest::newRow("postprocessing") << 4 << "postprocessing";
    QTest::newRow("transition") << 8 << "transition";
    QTest::newRow("standalone") << 0 << "standalone";
    // With several type bits set, the lowest of 1, 2, 4 and 8 decides: 2|8 goes to foreground,
    // just as listFor chooses.
    QTest::newRow("first bit decides") << (2 | 8) << "foreground";
    // 2048 sets none of the four type bits, so the scene is filed as standalone. The whole flag
    // word is still stored with it.
    QTest::newRow("hidden bit only") << 2048 << "standalone";
}

void TestPlaylistViewModel::saveFilesScenesByType()
{
    QFETCH(int, flags);
    QFETCH(QString, list);

    PlaylistFixture f;
    CSceneViewModel *scene = f.addScene(QStringLiteral("S.vxc"), QStringLiteral("s"), flags);
    const QString path = f.playlistFile(QStringLiteral("P"));
    // P has no file yet, so the playlist starts empty and the first save creates the file.
    QScopedPointer<CPlaylistViewModel> playlist(f.makePlaylist(path, QStringLiteral("P")));
    playlist->loadScenes(&f.catalogue);
    playlist->setScenes({scene});
    QVERIFY(playlist->save(false));

    QScopedPointer<CPlaylistViewModel> reread(f.makePlaylist(path, QStringLiteral("P")));
    const CPlaylist &p = reread->playlist();
    const QMap<QString, const QList<CPlaylistEntry *> *> lists{
        {QStringLiteral("background"), &p.m_background}, {QStringLiteral("foreground"), &p.m_foreground},
        {QStringLiteral("postprocessing"), &p.m_postprocessing}, {QStringLiteral("transition"), &p.m_transition},
        {QStringLiteral("standalone"), &p.m_standalone}};
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        QCOMPARE((*it)->size(), it.key() == list ? 1 : 0);
    const CPlaylistEntry *e = lists.value(list)->first();
    QCOMPARE(e->id, QStringLiteral("s"));
    QCOMPARE(e->file, scene->filepath());
    QCOMPARE(e->sceneFlags, flags); // the whole flag word
    // A scene saved from a selection gets a duration of 0.
    QCOMPARE(e->duration, 0);
}

void TestPlaylistViewModel::reselectedSceneGoesToTheEnd()
{
    PlaylistFixture f;
    CSceneViewModel *x = f.addScene(QStringLiteral("X.vxc"), QStringLiteral("x"), 1);
    CSceneViewModel *y = f.addScene(QStringLiteral("Y.vxc"), QStringLiteral("y"), 1);
    CSceneViewModel *z = f.addScene(QStringLiteral("Z.vxc"), QStringLiteral("z"), 1);
    const QString path = f.writeSelection(QStringLiteral("P"), {x, y, z});
    QScopedPointer<CPlaylistViewModel> playlist(f.makePlaylist(path, QStringLiteral("P")));
    playlist->loadScenes(&f.catalogue);

    playlist->setScenes({y, z});
    QVERIFY(playlist->save(false));
    playlist->setScenes({x, y, z}); // catalogue order, yet x is new to the list
    QVERIFY(playlist->save(false));
    // Scenes kept from before keep their places, and a scene new to the list is appended whatever
    // its catalogue position.
    QCOMPARE(PlaylistFixture::files(playlist->playlist().m_background),
             (QStringList{y->filepath(), z->filepath(), x->filepath()}));
}

void TestPlaylistViewModel::sameFileInOtherCaseIsOneEntry()
{
    PlaylistFixture f;
    // On a case-sensitive file system these are two files whose paths differ only in case.
    CSceneViewModel *lower = f.addScene(QStringLiteral("dup.vxc"), QStringLiteral("d1"), 2);
    CSceneViewModel *upper = f.addScene(QStringLiteral("DUP.vxc"), QStringLiteral("d2"), 2);
    const QString path = f.playlistFile(QStringLiteral("P"));
    QScopedPointer<CPlaylistViewModel> playlist(f.makePlaylist(path, QStringLiteral("P")));
    playlist->loadScenes(&f.catalogue);
    playlist->setScenes({lower, upper});
    QVERIFY(playlist->save(false));
    // The paths are compared ignoring case, so only the first scene becomes an entry.
    QCOMPARE(PlaylistFixture::files(playlist->playlist().m_foreground), QStringList{lower->filepath()});
    QVERIFY(!playlist->save(false)); // and it stays one: nothing changed
}

void TestPlaylistViewModel::deletedPlaylistIsNeverWritten()
{
    PlaylistFixture f;
    CSceneViewModel *a = f.addScene(QStringLiteral("A.vxc"), QStringLiteral("a"), 1);
    const QString path = f.writeSelection(QStringLiteral("P"), {});
    QScopedPointer<CPlaylistViewModel> playlist(f.makePlaylist(path, QStringLiteral("P")));
    playlist->loadScenes(&f.catalogue);
    QVERIFY(QFile::remove(path));
    // After markFileDeleted even a forced save refuses, so the removed file is not recreated.
    playlist->markFileDeleted();
    playlist->setScenes({a});
    QVERIFY(!playlist->save(true));
    QVERIFY(!QFileInfo::exists(path));
}

void TestPlaylistViewModel::scenesListProperty()
{
    qmlRegisterType<CSceneViewModel>("Velmor", 1, 0, "SceneViewModel"); // as start-up does
    PlaylistFixture f;
    CSceneViewModel *a = f.addScene(QStringLiteral("A.vxc"), QStringLiteral("a"), 1);
    CSceneViewModel *b = f.addScene(QStringLiteral("B.vxc"), QStringLiteral("b"), 2);
    const QString path = f.writeSelection(QStringLiteral("P"), {a, b});
    QScopedPointer<CPlaylistViewModel> playlist(f.makePlaylist(path, QStringLiteral("P")));
    playlist->loadScenes(&f.catalogue);

    // scenes is a QML list property, and QQmlListReference reaches it the same way QML does.
    QQmlListReference scenes(playlist.data(), "scenes");
    QVERIFY(scenes.isValid());
    QCOMPARE(scenes.count(), 2);
    QCOMPARE(scenes.at(1), b);
    scenes.append(a); // accepted, ignored
    QCOMPARE(scenes.count(), 2);
    // clear empties the playlist's scene list but deletes none of the scene view models.
    scenes.clear();
    QVERIFY(playlist->scenes().isEmpty());
    QCOMPARE(f.catalogue.count(), 2); // the scene view models live on
    QCOMPARE(a->name(), QStringLiteral("A"));
}

#ifdef VELMOR_STUDIO
void TestPlaylistViewModel::recordingSettings_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("current");
    QTest::addColumn<QVariant>("changed");

    // Each row gives a property, its value on a new timeline playlist, and a different value to
    // set.
    QTest::newRow("recordWidth") << QByteArray("recordWidth") << QVariant(1920) << QVariant(1280);
    QTest::newRow("recordHeight") << QByteArray("recordHeight") << QVariant(1080) << QVariant(720);
    QTest::newRow("recordFPS") << QByteArray("recordFPS") << QVariant(30) << QVariant(60);
    QTest::newRow("recordScreenScale") << QByteArray("recordScreenScale") << QVariant(1.0f) << QVariant(0.5f);
    QTest::newRow("musicFile") << QByteArray("musicFile") << QVariant(QString()) << QVariant(QStringLiteral("/music/a.mp3"));
    QTest::newRow("recordOutputFile") << QByteArray("recordOutputFile") << QVariant(QString()) << QVariant(QStringLiteral("/out/a.avi"));
}

void TestPlaylistViewModel::recordingSettings()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, current);
    QFETCH(QVariant, changed);

    PlaylistFixture f;
    const QString path = f.playlistFile(QStringLiteral("T"));
    CPlaylistViewModel playlist(path, QStringLiteral("T"), true);
    const QMetaProperty meta = playlist.metaObject()->property(playlist.metaObject()->indexOfProperty(property));
    QSignalSpy spy(&playlist, meta.notifySignal());

    QCOMPARE(playlist.property(property), current); // a new playlist's recording settings
    // Setting the current value again must not emit the notify signal.
    QVERIFY(playlist.setProperty(property, current));
    QCOMPARE(spy.count(), 0);
    QVERIFY(playlist.setProperty(property, changed));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(playlist.property(property), changed);
    QVERIFY(!QFileInfo::exists(path)); // a writer never saves

    QVERIFY(playlist.save(false)); // a timeline playlist is always written
    // Reading back through a view model that is not marked new shows that the values come from the
    // file.
    CPlaylistViewModel reread(path, QStringLiteral("T"), false);
    QCOMPARE(reread.property(property), changed);
    QVERIFY(reread.isPlaylist());
}
#else
void TestPlaylistViewModel::timelinePlaylistIsNeverRewritten()
{
    PlaylistFixture f;
    CSceneViewModel *a = f.addScene(QStringLiteral("A.vxc"), QStringLiteral("a"), 2);
    CSceneViewModel *b = f.addScene(QStringLiteral("B.vxc"), QStringLiteral("b"), 1);
    CPlaylist timeline;
    timeline.m_timeline = true;
    // This builds one single entry with duration 5 and one layered entry whose file is a scene
    // path followed by ";;".
    CPlaylistEntry *single = PlaylistFixture::entry(QStringLiteral("a"), a->filepath());
    single->duration = 5;
    CPlaylistEntry *layered = PlaylistFixture::entry(QString(), b->filepath() + QStringLiteral(";;"));
    layered->layered = true;
    timeline.m_standalone = {single, layered};
    const QString path = f.playlistFile(QStringLiteral("Show"));
    QVERIFY(timeline.Save(path));
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray content = before.readAll();
    before.close();

    QScopedPointer<CPlaylistViewModel> playlist(f.makePlaylist(path, QStringLiteral("Show")));
    playlist->loadScenes(&f.catalogue);
    QCOMPARE(playlist->scenes(), QList<CSceneViewModel *>{a}); // the single-scene entries
    playlist->setScenes({b});
    // Even a forced save does not write a timeline playlist in this build, which the byte
    // comparison confirms.
    QVERIFY(!playlist->save(true));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), content);
}
#endif

QTEST_GUILESS_MAIN(TestPlaylistViewModel)
#include "tst_playlistviewmodel.moc"
