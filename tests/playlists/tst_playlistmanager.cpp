// The playlist management shared by both main view models, in the program variant this
// test is linked with.
#include "playlists/CPlaylistManager.h"
#include "tests/playlists/PlaylistFixture.h"

#include <QJsonArray>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// Records the manager's signals in the order they come.
class SignalLog
{
public:
    // Each signal appends a fixed tag. Tests can then compare the whole order of emissions, for
    // example playlists, toRun, active after adding a playlist outside the studio build.
    explicit SignalLog(CPlaylistManager *manager)
    {
        QObject::connect(manager, &CPlaylistManager::playlistsChanged, [this] { names << QStringLiteral("playlists"); });
        QObject::connect(manager, &CPlaylistManager::activePlaylistChanged, [this] { names << QStringLiteral("active"); });
        QObject::connect(manager, &CPlaylistManager::playlistToRunChanged, [this] { names << QStringLiteral("toRun"); });
    }
    QStringList names;
};

// A manager over a fixture catalogue with the given playlists listed.
struct Workspace
{
    // The manager is given the catalogue before any playlists, so an activation made during
    // setPlaylists can already find and select scenes.
    explicit Workspace(PlaylistFixture &f)
        : manager(f.cfg())
    {
        manager.setAllScenes(&f.catalogue);
    }
    // Only view models made by list(), or appended to created by a test, are deleted here.
    ~Workspace() { qDeleteAll(created); }

    // Makes one view model per name on that name's file in the playlist folder and hands them to
    // the manager in that order. It returns the first one, or null for an empty list, because
    // value(0) yields null there.
    CPlaylistViewModel *list(PlaylistFixture &f, const QStringList &names)
    {
        QList<CPlaylistViewModel *> playlists;
        for (const QString &name : names)
            playlists.append(PlaylistFixture::makePlaylist(f.playlistFile(name), name));
        created += playlists;
        manager.setPlaylists(playlists);
        return playlists.value(0);
    }

    CPlaylistManager manager;
    QList<CPlaylistViewModel *> created;
};

} // namespace

class TestPlaylistManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void setPlaylistsActivatesTheConfiguredOne_data();
    void setPlaylistsActivatesTheConfiguredOne();
    void activationSelectsExactlyThePlaylistsScenes();
    void activatingTheActivePlaylistDoesNothing();
    void activatingNullStoresAndKeepsFlags();
    void storeWritesTheSelectionBack();
    void addPlaylistPicksAFreeName();
    void addPlaylistRefusesNamesOutsideTheFolder_data();
    void addPlaylistRefusesNamesOutsideTheFolder();
    void nameProblem_data();
    void nameProblem();
    void deleteActivePlaylistWithOthersLeft();
    void deleteLastPlaylist();
    void deleteOtherPlaylistKeepsActive();
    void deleteByNameKeepsAnotherFileOfThatName();
    void deleteDoesNothing_data();
    void deleteDoesNothing();
    void viewPlaylist_data();
    void viewPlaylist();
    void viewPlaylistPlaysTheTickedScenes();
};

void TestPlaylistManager::setPlaylistsActivatesTheConfiguredOne_data()
{
    QTest::addColumn<QString>("configured"); // "Name" is the exact path of that playlist
    QTest::addColumn<QString>("active");

    // Only an exact path match activates a playlist. "b" names playlists/b.vxp, which is not B's
    // file, so no playlist becomes active and no signal is emitted.
    QTest::newRow("second") << "B" << "B";
    QTest::newRow("other case") << "b" << "";
    QTest::newRow("none") << "" << "";
}

void TestPlaylistManager::setPlaylistsActivatesTheConfiguredOne()
{
    QFETCH(QString, configured);
    QFETCH(QString, active);

    PlaylistFixture f;
    CSceneViewModel *a = f.addScene(QStringLiteral("A.vxc"), QStringLiteral("a"), 1);
    f.writeSelection(QStringLiteral("A"), {});
    f.writeSelection(QStringLiteral("B"), {a});
    // An empty column leaves playlistToRun null instead of naming a file.
    f.cfg()->playlistToRun = configured.isEmpty() ? QString() : f.playlistFile(configured);

    Workspace w(f);
    SignalLog log(&w.manager);
    // The log is attached before listing, so any activation done by setPlaylists is recorded. The
    // expected log holds only "active", never "playlists".
    w.list(f, {QStringLiteral("A"), QStringLiteral("B")});
    QCOMPARE(w.manager.playlists().size(), 2);
    QCOMPARE(w.manager.activePlaylist() ? w.manager.activePlaylist()->name() : QString(), active);
    QCOMPARE(log.names, active.isEmpty() ? QStringList() : QStringList{QStringLiteral("active")});
    // Activating B selects a, the only scene B holds. With no active playlist, a stays unselected.
    QCOMPARE(a->selected(), !active.isEmpty());
}

void TestPlaylistManager::activationSelectsExactlyThePlaylistsScenes()
{
    PlaylistFixture f;
    QList<CSceneViewModel *> s;
    // Flags 1, 2, 4 and 8 give the four scenes four different types, so the selection spans every
    // typed list of the playlist file.
    for (int i = 0; i < 4; ++i)
        s.append(f.addScene(QStringLiteral("S%1.vxc").arg(i), QStringLiteral("s%1").arg(i), 1 << i));
    f.writeSelection(QStringLiteral("P"), {s[1], s[2]});
    Workspace w(f);
    w.list(f, {QStringLiteral("P")});
    // Before activation, s[0] is wrongly ticked and s[1] is already ticked. Activation must untick
    // s[0], leave s[1] alone and tick s[2], which gives the spy counts 1, 0, 1, 0.
    s[0]->setSelected(true);
    s[1]->setSelected(true);

    QList<QSharedPointer<QSignalSpy>> spies;
    for (CSceneViewModel *scene : s)
        spies.append(QSharedPointer<QSignalSpy>::create(scene, &CSceneViewModel::selectedChanged));
    SignalLog log(&w.manager);
    CPlaylistViewModel *p = w.manager.playlists().first();
    QSignalSpy countSpy(p, &CPlaylistViewModel::scenesSelectedChanged);
    // The count is forced to 0 and the spy cleared. The single change signal expected later can
    // then only come from activation setting the count to 2.
    p->setScenesSelected(0);
    countSpy.clear();

    w.manager.setActivePlaylist(p);
    QCOMPARE(w.manager.activePlaylist(), p);
    QCOMPARE(f.selectedScenes(), (QList<CSceneViewModel *>{s[1], s[2]}));
    const QList<int> emitted{spies[0]->count(), spies[1]->count(), spies[2]->count(), spies[3]->count()};
    QCOMPARE(emitted, (QList<int>{1, 0, 1, 0})); // only the flags that changed
    QCOMPARE(p->scenesSelected(), 2);
    QCOMPARE(countSpy.count(), 1);
    // Changing the selection flags makes the manager emit neither "playlists" nor "toRun".
    QCOMPARE(log.names, QStringList{QStringLiteral("active")});
}

void TestPlaylistManager::activatingTheActivePlaylistDoesNothing()
{
    PlaylistFixture f;
    CSceneViewModel *a = f.addScene(QStringLiteral("A.vxc"), QStringLiteral("a"), 1);
    CSceneViewModel *b = f.addScene(QStringLiteral("B.vxc"), QStringLiteral("b"), 1);
    const QString path = f.writeSelection(QStringLiteral("P"), {a});
    // Configuring P's file as the playlist to run makes P active as soon as it is listed.
    f.cfg()->playlistToRun = path;
    Workspace w(f);
    CPlaylistViewModel *p = w.list(f, {QStringLiteral("P")});
    QCOMPARE(w.manager.activePlaylist(), p);

    b->setSelected(true); // not stored, not reset
    // The file is removed to show whether re-activating P writes it back; the test expects that it
    // does not.
    QVERIFY(QFile::remove(path));
    SignalLog log(&w.manager);
    w.manager.setActivePlaylist(p);
    QVERIFY(log.names.isEmpty());
    // b stays selected although P holds only a. Re-activating the active playlist neither stores
    // nor reloads the selection.
    QCOMPARE(f.selectedScenes(), (QList<CSceneViewModel *>{a, b}));
    QVERIFY(!QFileInfo::exists(path));
}

void TestPlaylistManager::activatingNullStoresAndKeepsFlags()
{
    PlaylistFixture f;
    CSceneViewModel *a = f.addScene(QStringLiteral("A.vxc"), QStringLiteral("a"), 1);
    CSceneViewModel *b = f.addScene(QStringLiteral("B.vxc"), QStringLiteral("b"), 2);
    const QString path = f.writeSelection(QStringLiteral("P"), {a});
    f.cfg()->playlistToRun = path;
    Workspace w(f);
    w.list(f, {QStringLiteral("P")});
    b->setSelected(true);

    SignalLog log(&w.manager);
    // Deactivating stores the current selection into P, with a in the background list and b in the
    // foreground list. Every selection flag is left as it is.
    w.manager.setActivePlaylist(nullptr);
    QCOMPARE(w.manager.activePlaylist(), nullptr);
    QCOMPARE(log.names, QStringList{QStringLiteral("active")});
    QCOMPARE(f.selectedScenes(), (QList<CSceneViewModel *>{a, b}));
    // Reading the file back from disk shows that each stored scene lands in the list of its own
    // type.
    QScopedPointer<CPlaylistViewModel> reread(PlaylistFixture::makePlaylist(path, QStringLiteral("P")));
    QCOMPARE(PlaylistFixture::files(reread->playlist().m_foreground), QStringList{b->filepath()});
    QCOMPARE(PlaylistFixture::files(reread->playlist().m_background), QStringList{a->filepath()});
}

void TestPlaylistManager::storeWritesTheSelectionBack()
{
    PlaylistFixture f;
    CSceneViewModel *a = f.addScene(QStringLiteral("A.vxc"), QStringLiteral("a"), 1);
    CSceneViewModel *b = f.addScene(QStringLiteral("B.vxc"), QStringLiteral("b"), 1);
    const QString pathP = f.writeSelection(QStringLiteral("P"), {a});
    const QString pathQ = f.writeSelection(QStringLiteral("Q"), {b});
    f.cfg()->playlistToRun = pathP;
    Workspace w(f);
    w.list(f, {QStringLiteral("P"), QStringLiteral("Q")});
    CPlaylistViewModel *q = w.manager.playlists().at(1);

    b->setSelected(true);
    // updateScenesSelected recomputes the active playlist's count from the flags: a and b give 2.
    w.manager.updateScenesSelected();
    QCOMPARE(w.manager.activePlaylist()->scenesSelected(), 2);
    w.manager.setActivePlaylist(q); // leaving P stores a and b into it
    QCOMPARE(f.selectedScenes(), QList<CSceneViewModel *>{b});
    QScopedPointer<CPlaylistViewModel> reread(PlaylistFixture::makePlaylist(pathP, QStringLiteral("P")));
    QCOMPARE(PlaylistFixture::files(reread->playlist().m_background), (QStringList{a->filepath(), b->filepath()}));

    // An unchanged selection is not written.
    QVERIFY(QFile::remove(pathQ));
    // Q became active with only b, which matches its file. Storing therefore writes nothing, and
    // the removed file stays gone.
    w.manager.storeActivePlaylist();
    QVERIFY(!QFileInfo::exists(pathQ));
}

void TestPlaylistManager::addPlaylistPicksAFreeName()
{
    PlaylistFixture f;
    CSceneViewModel *a = f.addScene(QStringLiteral("A.vxc"), QStringLiteral("a"), 1);
    // Mix and Mix 1 already exist, so the first free name for "Mix" is "Mix 2".
    f.writeSelection(QStringLiteral("Mix"), {a});
    f.writeSelection(QStringLiteral("Mix 1"), {});
    const QString pathOld = f.writeSelection(QStringLiteral("Old"), {a});
    f.cfg()->playlistToRun = pathOld;
    Workspace w(f);
    w.list(f, {QStringLiteral("Mix"), QStringLiteral("Mix 1"), QStringLiteral("Old")});
    QVERIFY(a->selected());

    SignalLog log(&w.manager);
    w.manager.addPlaylist(QStringLiteral("Mix"));
    CPlaylistViewModel *added = w.manager.playlists().last();
    // The added view model was made by the manager. Appending it to created makes the workspace
    // delete it.
    w.created.append(added);
    QCOMPARE(w.manager.playlists().size(), 4);
    QCOMPARE(added->name(), QStringLiteral("Mix 2"));
    QCOMPARE(added->filepath(), f.playlistFile(QStringLiteral("Mix 2")));
    QVERIFY(QFileInfo::exists(added->filepath()));
    QCOMPARE(w.manager.activePlaylist(), added);
    QVERIFY(!a->selected()); // a new playlist has no scenes
#ifdef VELMOR_STUDIO
    // In the studio build the new playlist is a timeline playlist and playlistToRun is left alone.
    // The other build points playlistToRun at the new file and emits "toRun" between "playlists"
    // and "active".
    QVERIFY(added->isPlaylist());
    QCOMPARE(log.names, (QStringList{QStringLiteral("playlists"), QStringLiteral("active")}));
    QCOMPARE(f.cfg()->playlistToRun, pathOld);
#else
    QCOMPARE(log.names, (QStringList{QStringLiteral("playlists"), QStringLiteral("toRun"), QStringLiteral("active")}));
    QCOMPARE(f.cfg()->playlistToRun, added->filepath());
#endif
    // Leaving "Old" stored its selection.
    QScopedPointer<CPlaylistViewModel> reread(PlaylistFixture::makePlaylist(pathOld, QStringLiteral("Old")));
    // Old held only a, and a was still ticked when the new playlist took over, so the stored count
    // reads back as 1.
    QCOMPARE(reread->scenesSelected(), 1);
}

void TestPlaylistManager::addPlaylistRefusesNamesOutsideTheFolder_data()
{
    QTest::addColumn<QString>("name");
    // Each of these names either leaves the playlist folder or would produce a file named only
    // ".vxp".
    QTest::newRow("empty") << "";
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("parent") << "../Evil";
    QTest::newRow("backslash") << "..\\Evil";
    QTest::newRow("absolute") << "/tmp/Evil";
}

void TestPlaylistManager::addPlaylistRefusesNamesOutsideTheFolder()
{
    QFETCH(QString, name);
    PlaylistFixture f;
    Workspace w(f);
    w.list(f, {});
    SignalLog log(&w.manager);
    // A refused name must change nothing: no playlist is added, none becomes active, no signal is
    // emitted and no file is written anywhere.
    w.manager.addPlaylist(name);
    QVERIFY(w.manager.playlists().isEmpty());
    QCOMPARE(w.manager.activePlaylist(), nullptr);
    QVERIFY(log.names.isEmpty());
    QVERIFY(!QFileInfo::exists(f.installation.userPath() + QStringLiteral("Evil.vxp")));
    QVERIFY(!QFileInfo::exists(f.playlistFolder() + QStringLiteral("/.vxp")));
    // Hidden files are counted too, because an empty name would produce the dot-file ".vxp".
    QCOMPARE(QDir(f.playlistFolder()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

void TestPlaylistManager::nameProblem_data()
{
    const QString empty = QStringLiteral("The name is empty.");
    const QString characters = QStringLiteral("A name cannot contain / \\ : * ? \" < > |.");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("renamed"); // the playlist given the name, "" for a new one
    QTest::addColumn<QString>("problem");
    QTest::newRow("free name") << "Party" << "" << "";
    // Names are trimmed before they are checked. "  Party " is therefore free, while " Old "
    // clashes with Old.
    QTest::newRow("spaces around a free name") << "  Party " << "Mix" << "";
    // A playlist may be renamed to its own name in another case, but not to another playlist's
    // name in any case.
    QTest::newRow("own name in other case") << "MIX" << "Mix" << "";
    QTest::newRow("dots inside") << "a.b..c" << "" << "";
    QTest::newRow("empty") << "" << "" << empty;
    QTest::newRow("spaces only") << "   " << "Mix" << empty;
    QTest::newRow("dot") << "." << "" << characters;
    QTest::newRow("dot dot with spaces") << " .. " << "" << characters;
    // This loop adds one row per forbidden character, each placed between "a" and "b".
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        QTest::newRow(qPrintable(QStringLiteral("holds ") + c)) << QStringLiteral("a") + c + QStringLiteral("b") << "" << characters;
    QTest::newRow("taken, other case") << "old" << "" << "Another playlist is called “Old”.";
    QTest::newRow("taken by another, spaces around") << " Old " << "Mix" << "Another playlist is called “Old”.";
}

// One rule decides, for the playlist panel of both programs, whether a name may be given;
// a name refused for its characters is refused by addPlaylist as well.
void TestPlaylistManager::nameProblem()
{
    QFETCH(QString, name);
    QFETCH(QString, renamed);
    QFETCH(QString, problem);
    PlaylistFixture f;
    Workspace w(f);
    w.list(f, {QStringLiteral("Mix"), QStringLiteral("Old")});
    // target is the playlist being renamed. A null target checks a name for a new playlist, so no
    // existing name is excused as its own.
    const CPlaylistViewModel *target = nullptr;
    for (const CPlaylistViewModel *p : w.manager.playlists())
        if (p->name() == renamed)
            target = p;
    QCOMPARE(w.manager.nameProblem(name, target), problem);

    // Rows that the static check accepts stop here. For every other row, addPlaylist must add
    // nothing and leave the folder's files exactly as they were.
    if (CPlaylistViewModel::nameProblem(name).isEmpty())
        return;
    const QStringList files = QDir(f.playlistFolder()).entryList(QDir::Files | QDir::Hidden);
    w.manager.addPlaylist(name);
    QCOMPARE(w.manager.playlists().size(), 2);
    QCOMPARE(QDir(f.playlistFolder()).entryList(QDir::Files | QDir::Hidden), files);
}

void TestPlaylistManager::deleteActivePlaylistWithOthersLeft()
{
    PlaylistFixture f;
    CSceneViewModel *a = f.addScene(QStringLiteral("A.vxc"), QStringLiteral("a"), 1);
    CSceneViewModel *b = f.addScene(QStringLiteral("B.vxc"), QStringLiteral("b"), 1);
    f.writeSelection(QStringLiteral("First"), {a});
    const QString pathDoomed = f.writeSelection(QStringLiteral("Doomed"), {b});
    f.cfg()->playlistToRun = pathDoomed;
    Workspace w(f);
    w.list(f, {QStringLiteral("First"), QStringLiteral("Doomed")});
    CPlaylistViewModel *doomed = w.manager.activePlaylist();
    QCOMPARE(doomed->name(), QStringLiteral("Doomed"));
    a->setSelected(true); // a changed selection would be written on leaving

    SignalLog log(&w.manager);
    // Deleting the active playlist removes its file, activates the first remaining playlist and
    // selects that playlist's scenes, here a alone.
    w.manager.deletePlaylist(QStringLiteral("Doomed"));
    QVERIFY(!QFileInfo::exists(pathDoomed));
    QCOMPARE(w.manager.playlists().size(), 1);
    QCOMPARE(w.manager.activePlaylist(), w.manager.playlists().first());
    QCOMPARE(f.selectedScenes(), QList<CSceneViewModel *>{a});
#ifdef VELMOR_STUDIO
    QCOMPARE(log.names, (QStringList{QStringLiteral("playlists"), QStringLiteral("active")}));
#else
    QCOMPARE(log.names, (QStringList{QStringLiteral("playlists"), QStringLiteral("toRun"), QStringLiteral("active")}));
    QCOMPARE(f.cfg()->playlistToRun, f.playlistFile(QStringLiteral("First")));
#endif
    // QML may still hold the deleted playlist and make it active again: its file stays gone.
    w.manager.setActivePlaylist(doomed);
    // Re-activating, storing and leaving the deleted view model must not recreate its file.
    w.manager.storeActivePlaylist();
    w.manager.setActivePlaylist(w.manager.playlists().first());
    QVERIFY(!QFileInfo::exists(pathDoomed));
}

void TestPlaylistManager::deleteLastPlaylist()
{
    PlaylistFixture f;
    CSceneViewModel *a = f.addScene(QStringLiteral("A.vxc"), QStringLiteral("a"), 1);
    Workspace w(f);
    w.list(f, {});
    // Studio: a timeline playlist, written on every store; Configuration: a selection.
    w.manager.addPlaylist(QStringLiteral("Only"));
    w.created.append(w.manager.playlists().value(0));
    const QString path = f.playlistFile(QStringLiteral("Only"));
    QVERIFY(QFileInfo::exists(path));
    a->setSelected(true);

    SignalLog log(&w.manager);
    // Deleting the only playlist leaves nothing active. In the non-studio build it also clears
    // playlistToRun.
    w.manager.deletePlaylist(QStringLiteral("Only"));
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(w.manager.playlists().isEmpty());
    QCOMPARE(w.manager.activePlaylist(), nullptr);
    QVERIFY(a->selected()); // the flags stay
#ifdef VELMOR_STUDIO
    QCOMPARE(log.names, (QStringList{QStringLiteral("playlists"), QStringLiteral("active")}));
#else
    QCOMPARE(log.names, (QStringList{QStringLiteral("playlists"), QStringLiteral("toRun"), QStringLiteral("active")}));
    QCOMPARE(f.cfg()->playlistToRun, QString());
#endif
    // With no active playlist, a store has nothing to write.
    w.manager.storeActivePlaylist();
    QVERIFY(!QFileInfo::exists(path));
}

void TestPlaylistManager::deleteOtherPlaylistKeepsActive()
{
    PlaylistFixture f;
    const QString pathA = f.writeSelection(QStringLiteral("A"), {});
    const QString pathB = f.writeSelection(QStringLiteral("B"), {});
    f.cfg()->playlistToRun = pathA;
    Workspace w(f);
    CPlaylistViewModel *active = w.list(f, {QStringLiteral("A"), QStringLiteral("B")});
    f.cfg()->playlistToRun = pathB; // even when the playlist to run names the deleted file

    SignalLog log(&w.manager);
    // Deleting an inactive playlist emits only "playlists". playlistToRun is left as it was, even
    // though it names the deleted file.
    w.manager.deletePlaylist(QStringLiteral("B"));
    QVERIFY(!QFileInfo::exists(pathB));
    QCOMPARE(w.manager.activePlaylist(), active);
    QCOMPARE(w.manager.playlists(), QList<CPlaylistViewModel *>{active});
    QCOMPARE(log.names, QStringList{QStringLiteral("playlists")});
    QCOMPARE(f.cfg()->playlistToRun, pathB);
}

void TestPlaylistManager::deleteByNameKeepsAnotherFileOfThatName()
{
    PlaylistFixture f;
    CSceneViewModel *a = f.addScene(QStringLiteral("A.vxc"), QStringLiteral("a"), 1);
    // "Party" is listed from Party.VXP; a second file Party.vxp is the one deleted.
    const QString upper = f.playlistFolder() + QStringLiteral("/Party.VXP");
    // An empty playlist is saved with an upper-case extension. On a case-sensitive file system it
    // sits beside Party.vxp as a separate file.
    CPlaylist().Save(upper);
    const QString lower = f.writeSelection(QStringLiteral("Party"), {});
    Workspace w(f);
    QScopedPointer<CPlaylistViewModel> listed(PlaylistFixture::makePlaylist(upper, QStringLiteral("Party")));
    w.manager.setPlaylists({listed.data()});

    // Deletion by name removes playlists/Party.vxp. The listed view model, which points at
    // Party.VXP, is still dropped from the list.
    w.manager.deletePlaylist(QStringLiteral("Party"));
    QVERIFY(!QFileInfo::exists(lower));
    QVERIFY(w.manager.playlists().isEmpty());
    // The listed playlist's own file was not deleted, so it is still written.
    w.manager.setActivePlaylist(listed.data());
    a->setSelected(true);
    // Leaving the listed playlist stores a into Party.VXP, which then reads back with one scene.
    w.manager.setActivePlaylist(nullptr);
    QScopedPointer<CPlaylistViewModel> reread(PlaylistFixture::makePlaylist(upper, QStringLiteral("Party")));
    QCOMPARE(reread->scenesSelected(), 1);
}

void TestPlaylistManager::deleteDoesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("no such file, listed name") << "Ghost";
    QTest::newRow("outside the folder") << "../Victim";
    QTest::newRow("backslash") << "..\\Victim";
    QTest::newRow("empty") << "";
}

void TestPlaylistManager::deleteDoesNothing()
{
    QFETCH(QString, name);
    PlaylistFixture f;
    const QString victim = f.installation.userPath() + QStringLiteral("Victim.vxp");
    // A file just outside the folder and a dot-file inside it must survive every row.
    CPlaylist().Save(victim);
    const QString hidden = f.playlistFolder() + QStringLiteral("/.vxp");
    CPlaylist().Save(hidden);
    const QString pathGhost = f.playlistFile(QStringLiteral("Ghost"));
    Workspace w(f);
    // Ghost is listed but has no file. Deleting it by name removes nothing, keeps it listed and
    // emits no signal.
    w.list(f, {QStringLiteral("Ghost")}); // listed, but its file is missing
    QVERIFY(!QFileInfo::exists(pathGhost));

    SignalLog log(&w.manager);
    w.manager.deletePlaylist(name);
    QCOMPARE(w.manager.playlists().size(), 1);
    QVERIFY(log.names.isEmpty());
    QVERIFY(QFileInfo::exists(victim));
    QVERIFY(QFileInfo::exists(hidden));
}

void TestPlaylistManager::viewPlaylist_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("starts");

    // mode becomes the player's flag with a leading dash. The playlist is passed in its [userpath]
    // form, and a name with a blank stays one argument.
    QTest::newRow("timeline window") << "Mix" << "w" << true;
    QTest::newRow("blank in name") << "Late Mix" << "f" << true;
    QTest::newRow("missing file") << "Nothing" << "w" << false;
    // A name that leaves the folder, or that has no file, must neither start the player nor save
    // the configuration.
    QTest::newRow("outside the folder") << "../Outside" << "w" << false;
}

void TestPlaylistManager::viewPlaylist()
{
    QFETCH(QString, name);
    QFETCH(QString, mode);
    QFETCH(bool, starts);

    PlaylistFixture f;
    // After this call, playerStarts() yields one JSON object per player start, holding its "args"
    // and "cwd".
    f.installation.installFakePlayer();
    f.writeSelection(QStringLiteral("Mix"), {});
    f.writeSelection(QStringLiteral("Late Mix"), {});
    CPlaylist().Save(f.installation.userPath() + QStringLiteral("Outside.vxp"));
    f.cfg()->minSceneTime = 17; // unsaved until the player is started
    QVERIFY(!QFileInfo::exists(f.app->m_cfgFilePath));

    CPlaylistManager manager(f.cfg());
    manager.viewPlaylist(name, mode);
    if (!starts) {
        // The wait gives a wrongly started player time to show up before the test concludes that
        // none started.
        QTest::qWait(300);
        QVERIFY(f.installation.playerStarts().isEmpty());
        QVERIFY(!QFileInfo::exists(f.app->m_cfgFilePath));
        return;
    }
    CCfg saved;
    // The configuration is on disk once viewPlaylist returns, so the started player is run with
    // the manager's settings.
    QVERIFY(saved.Load(f.app->m_cfgFilePath));
    QCOMPARE(saved.minSceneTime, 17);
    QTRY_COMPARE(f.installation.playerStarts().size(), 1);
    const QJsonObject start = f.installation.playerStarts().first();
    const QStringList expected{QLatin1Char('-') + mode, QStringLiteral("--scene"),
                               QStringLiteral("[userpath]playlists/") + name + QStringLiteral(".vxp")};
    QCOMPARE(start.value(QStringLiteral("args")).toVariant().toStringList(), expected);
    // The player must run in the application folder. Comparing canonical paths evens out symlinks
    // and trailing separators.
    QCOMPARE(QDir(start.value(QStringLiteral("cwd")).toString()).canonicalPath(),
             QDir(f.installation.appPath()).canonicalPath());
}

// Ticking scenes and pressing Play at once: the player is handed a file that holds them.
void TestPlaylistManager::viewPlaylistPlaysTheTickedScenes()
{
    PlaylistFixture f;
    f.installation.installFakePlayer();
    CSceneViewModel *a = f.addScene(QStringLiteral("A.vxc"), QStringLiteral("a"), 1);
    CSceneViewModel *b = f.addScene(QStringLiteral("B.vxc"), QStringLiteral("b"), 2);
    const QString path = f.writeSelection(QStringLiteral("Mix"), {a});
    f.cfg()->playlistToRun = path;
    Workspace w(f);
    w.list(f, {QStringLiteral("Mix")});
    QCOMPARE(w.manager.activePlaylist()->name(), QStringLiteral("Mix"));

    b->setSelected(true);
    // Viewing the active playlist first stores the ticked scenes into its file, so both a and b
    // end up in what the player gets.
    w.manager.viewPlaylist(QStringLiteral("Mix"), QStringLiteral("f"));

    QScopedPointer<CPlaylistViewModel> played(PlaylistFixture::makePlaylist(path, QStringLiteral("Mix")));
    QCOMPARE(PlaylistFixture::files(played->playlist().m_background), QStringList{a->filepath()});
    QCOMPARE(PlaylistFixture::files(played->playlist().m_foreground), QStringList{b->filepath()});
    QTRY_COMPARE(f.installation.playerStarts().size(), 1);
}

QTEST_GUILESS_MAIN(TestPlaylistManager)
#include "tst_playlistmanager.moc"
