// The Studio's layered timeline: entries filled by scene type, the timeline operations
// of the playlist view model, start times, and the way a timeline goes into the
// playlist file and comes back.
#include "tests/playlists/PlaylistFixture.h"

#include "models/QQmlObjectListModel.h"
#include "playlists/CTimelineEntryViewModel.h"
#include "shell/CLog.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QtTest>

namespace {

// Records the scene and time signals of an entry, in the order they come.
class SignalLog : public QObject
{
public:
    // Connects the four scene signals of one entry; each emission appends "slot:key", for example
    // "background:bg", or "slot:-" when the new scene is null, so the order of lines is the order
    // of emission.
    SignalLog(CTimelineEntryViewModel *entry, const QHash<CSceneViewModel *, QString> &keys)
    {
        // Builds one recording lambda per signal; the slot names are string literals, so the
        // captured pointers stay valid, and the key hash is captured by copy, not by reference.
        const auto scene = [this, keys](const char *slot) {
            return [this, keys, slot](CSceneViewModel *s) { lines << QString("%1:%2").arg(slot, s ? keys.value(s) : "-"); };
        };
        // Passing this as the context object ties every connection to the log's lifetime, so the
        // log stops recording once it is destroyed.
        connect(entry, &CTimelineEntryViewModel::backgroundSceneChanged, this, scene("background"));
        connect(entry, &CTimelineEntryViewModel::foregroundSceneChanged, this, scene("foreground"));
        connect(entry, &CTimelineEntryViewModel::postprocessingSceneChanged, this, scene("postprocessing"));
        connect(entry, &CTimelineEntryViewModel::transitionSceneChanged, this, scene("transition"));
    }
    QStringList lines;
};

} // namespace

// Data-driven Qt Test case; the fixture and scenes are built once for the whole run, while init
// and cleanup give each test function a fresh playlist over the same catalogue.
class TestTimeline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void setSceneByType_data();
    void setSceneByType();
    void entryForms_data();
    void entryForms();
    void insert_data();
    void insert();
    void deleteScene_data();
    void deleteScene();
    void deleteRowListedTwice();
    void startTimes_data();
    void startTimes();
    void loadFromFile();
    void saveAndReload();
    void saveShrinksTheFile();
    void saveBeforeLoadingKeepsTheFile();
    void rowsKeepWhatTheyName_data();
    void rowsKeepWhatTheyName();
    void play_data();
    void play();

private:
    // Returns null for any key not in the table, which the data rows use to pass "no scene".
    CSceneViewModel *scene(const QString &key) const { return m_scenes.value(key); }
    QString slotsOf(const CTimelineEntryViewModel *entry) const;
    QString withPaths(QString text) const;
    void fill(CTimelineEntryViewModel *entry, const QStringList &keys);
    CTimelineEntryViewModel *row(int index) const;
    QList<int> rowStartTimes() const;
    void setDurations(const QList<int> &durations);
    QStringList logErrors() const;

    // Shared by all test functions; its installation root also holds the log file.
    std::unique_ptr<PlaylistFixture> m_fixture;
    std::unique_ptr<CLog> m_log;
    QString m_logFile;
    // m_scenes and m_keys map in opposite directions over the same seven scenes, so slot contents
    // can be printed back as short keys.
    QHash<QString, CSceneViewModel *> m_scenes;
    QHash<CSceneViewModel *, QString> m_keys;
    // Created in init and deleted in cleanup, so it is valid only inside a test function.
    CPlaylistViewModel *m_playlist = nullptr;
    // Checks the timeline model's consistency on every change and reports breaches as test
    // failures.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// Each line is flushed as it is written, so logErrors can read the errors of a load that happened
// moments before.
void TestTimeline::initTestCase()
{
    m_fixture = std::make_unique<PlaylistFixture>();
    m_log = std::make_unique<CLog>();
    m_logFile = m_fixture->installation.root() + "/timeline-log.txt";
    m_log->Open(m_logFile);
    m_log->SetFlushEveryLine();

    // The flags decide which slot setSceneByType picks: "sa" has none, and "bgpp" carries two type
    // bits.
    const struct { const char *key; const char *file; int flags; } scenes[] = {
        {"bg", "Bg.vxc", CScene::FlagBackground},
        {"bg2", "Bg2.vxc", CScene::FlagBackground},
        {"fg", "Fg.vxc", CScene::FlagForeground},
        {"pp", "Pp.vxc", CScene::FlagPostprocessing},
        {"tr", "Tr.vxc", CScene::FlagTransition},
        {"sa", "Sa.vxc", 0},
        {"bgpp", "BgPp.vxc", CScene::FlagBackground | CScene::FlagPostprocessing},
    };
    for (const auto &s : scenes) {
        // Each scene gets the id "id-" plus its key, for example "id-fg", which is the id the
        // stored-entry checks expect.
        CSceneViewModel *model = m_fixture->addScene(s.file, QStringLiteral("id-") + s.key, s.flags);
        m_scenes.insert(s.key, model);
        m_keys.insert(model, s.key);
    }
}

void TestTimeline::init()
{
    // The file is named after the running test function and removed first, so every test starts
    // with an empty timeline and no leftovers from an earlier run.
    const QString path = m_fixture->playlistFile(QTest::currentTestFunction());
    QFile::remove(path);
    m_playlist = new CPlaylistViewModel(path, QTest::currentTestFunction(), true);
    m_playlist->loadScenes(&m_fixture->catalogue);
    QVERIFY(m_playlist->timeline());
    m_tester = std::make_unique<QAbstractItemModelTester>(m_playlist->timeline(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestTimeline::cleanup()
{
    // The tester is dropped before the playlist, so it never outlives the timeline model it
    // watches.
    m_tester.reset();
    delete m_playlist;
    m_playlist = nullptr;
}

// Prints the four slots in the fixed order background, foreground, postprocessing, transition,
// with "-" for an empty slot; an entry holding bg and pp gives "bg,-,pp,-".
QString TestTimeline::slotsOf(const CTimelineEntryViewModel *entry) const
{
    const auto key = [this](CSceneViewModel *s) { return s ? m_keys.value(s) : QStringLiteral("-"); };
    return QStringList{key(entry->backgroundScene()), key(entry->foregroundScene()),
                       key(entry->postprocessingScene()), key(entry->transitionScene())}
        .join(',');
}

// "{bg};;{pp}" with the scenes' file paths in place of the keys.
QString TestTimeline::withPaths(QString text) const
{
    // Every "{key}" is replaced by that scene's file path, and text without braces comes back
    // unchanged.
    for (auto it = m_scenes.cbegin(); it != m_scenes.cend(); ++it)
        text.replace('{' + it.key() + '}', it.value()->filepath());
    return text;
}

void TestTimeline::fill(CTimelineEntryViewModel *entry, const QStringList &keys)
{
    // Applied in list order, so a later scene can clear what an earlier one set; for example, a
    // transition after bg leaves only the transition.
    for (const QString &key : keys)
        entry->setSceneByType(scene(key));
}

CTimelineEntryViewModel *TestTimeline::row(int index) const
{
    // qobject_cast yields null if the listed object is not a timeline entry.
    return qobject_cast<CTimelineEntryViewModel *>(m_playlist->timeline()->get(index));
}

QList<int> TestTimeline::rowStartTimes() const
{
    QList<int> times;
    for (int i = 0; i < m_playlist->timeline()->count(); ++i)
        times << row(i)->startTime();
    return times;
}

// Appends one bg row per duration: inserting at index i on a timeline of i rows places the row at
// i, and the default duration is then overwritten. Start times are recomputed once at the end,
// because setDuration alone does not move them; {2,3,10} gives 0, 2 and 5.
void TestTimeline::setDurations(const QList<int> &durations)
{
    for (int i = 0; i < durations.size(); ++i) {
        m_playlist->timelineInsertSceneAfter(i, scene("bg"));
        row(i)->setDuration(durations.at(i));
    }
    m_playlist->updateSceneStartTimes();
}

// Collects the text after each "!ERROR! : " marker, which is 10 characters long. A log that cannot
// be opened gives an empty list.
QStringList TestTimeline::logErrors() const
{
    QFile file(m_logFile);
    QStringList errors;
    if (!file.open(QIODevice::ReadOnly))
        return errors;
    for (const QString &line : QString::fromLocal8Bit(file.readAll()).split('\n')) {
        const int mark = line.indexOf("!ERROR! : ");
        if (mark >= 0)
            errors << line.mid(mark + 10);
    }
    return errors;
}

// Each row fills an entry with "before", then sets "scene" and checks the resulting slots and only
// the signals of that last step.
void TestTimeline::setSceneByType_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("slots");      // background,foreground,postprocessing,transition
    QTest::addColumn<QStringList>("signals"); // of the last step, in order

    QTest::newRow("background into an empty entry") << QStringList() << "bg" << "bg,-,-,-" << QStringList{"background:bg"};
    QTest::newRow("a layer next to a layer") << QStringList{"bg"} << "pp" << "bg,-,pp,-" << QStringList{"postprocessing:pp"};
    // Setting the scene a slot already holds emits no signal.
    QTest::newRow("the same scene again") << QStringList{"bg"} << "bg" << "bg,-,-,-" << QStringList();
    QTest::newRow("another background replaces it") << QStringList{"bg", "fg"} << "bg2" << "bg2,fg,-,-"
                                                    << QStringList{"background:bg2"};
    // The transition signal comes before the three clearing signals.
    QTest::newRow("a transition clears the layers")
        << QStringList{"bg", "fg", "pp"} << "tr" << "-,-,-,tr"
        << QStringList{"transition:tr", "background:-", "foreground:-", "postprocessing:-"};
    // The reverse order: the transition is cleared before the background is set.
    QTest::newRow("a layer clears the transition") << QStringList{"tr"} << "bg" << "bg,-,-,-"
                                                   << QStringList{"transition:-", "background:bg"};
    // A scene with no type flags goes to the background slot and empties the other layers.
    QTest::newRow("a standalone scene stands alone")
        << QStringList{"bg", "fg", "pp"} << "sa" << "sa,-,-,-"
        << QStringList{"background:sa", "foreground:-", "postprocessing:-"};
    QTest::newRow("a standalone scene replaces a transition") << QStringList{"tr"} << "sa" << "sa,-,-,-"
                                                              << QStringList{"background:sa", "transition:-"};
    // A scene with two type bits is placed in the background slot only.
    QTest::newRow("the first type bit decides") << QStringList() << "bgpp" << "bgpp,-,-,-"
                                                << QStringList{"background:bgpp"};
    // An empty key looks up a null scene, which leaves the slots unchanged and emits nothing.
    QTest::newRow("no scene changes nothing") << QStringList{"bg", "fg"} << "" << "bg,fg,-,-" << QStringList();
}

void TestTimeline::setSceneByType()
{
    QFETCH(QStringList, before);
    QFETCH(QString, scene);
    CTimelineEntryViewModel entry;
    fill(&entry, before);
    // Attached after fill, so the log holds only the signals of the step under test.
    SignalLog log(&entry, m_keys);
    entry.setSceneByType(this->scene(scene));
    QTEST(slotsOf(&entry), "slots");
    QTEST(log.lines, "signals");
}

// A single scene is stored and played as its bare path with its id. Two or more layers are joined
// with ';' into three fields in background, foreground, postprocessing order, with empty fields
// for empty slots, and the entry is marked layered with an empty id.
void TestTimeline::entryForms_data()
{
    QTest::addColumn<QStringList>("scenes");
    QTest::addColumn<QString>("argument"); // the player's scene argument
    QTest::addColumn<QString>("file");     // the stored entry
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("sceneFlags");
    QTest::addColumn<bool>("layered");

    QTest::newRow("empty") << QStringList() << "" << "" << "" << 0 << false;
    QTest::newRow("one layer") << QStringList{"fg"} << "{fg}" << "{fg}" << "id-fg" << 0 << false;
    QTest::newRow("background and post-processing") << QStringList{"bg", "pp"} << "{bg};;{pp}" << "{bg};;{pp}" << ""
                                                    << 0 << true;
    QTest::newRow("three layers") << QStringList{"pp", "fg", "bg"} << "{bg};{fg};{pp}" << "{bg};{fg};{pp}" << "" << 0
                                  << true;
    QTest::newRow("foreground and post-processing") << QStringList{"fg", "pp"} << ";{fg};{pp}" << ";{fg};{pp}" << ""
                                                    << 0 << true;
    // The transition clears bg, so the entry holds only tr; this row expects sceneFlags 8, while
    // every other row expects 0.
    QTest::newRow("transition") << QStringList{"bg", "tr"} << "{tr}" << "{tr}" << "id-tr" << 8 << false;
}

void TestTimeline::entryForms()
{
    QFETCH(QStringList, scenes);
    QFETCH(QString, argument);
    QFETCH(QString, file);
    CTimelineEntryViewModel entry;
    fill(&entry, scenes);
    // The duration is checked after writeToEntry to show that it is copied across as well.
    entry.setDuration(7);
    QCOMPARE(entry.sceneArgument(), withPaths(argument));

    // A reused entry: every field but matched is overwritten.
    CPlaylistEntry stored;
    stored.id = "old";
    stored.file = "old.vxc";
    stored.sceneFlags = 99;
    stored.layered = true;
    stored.matched = true;
    entry.writeToEntry(&stored);
    QCOMPARE(stored.file, withPaths(file));
    QTEST(stored.id, "id");
    QTEST(stored.sceneFlags, "sceneFlags");
    QTEST(stored.layered, "layered");
    QCOMPARE(stored.duration, 7);
    QCOMPARE(stored.matched, true);
}

// Start times are checked right after the insert with no explicit recompute, so the insert itself
// updates them; {3,4} with index 1 puts a new row of duration 2 at row 1, giving 0, 3, 5.
void TestTimeline::insert_data()
{
    QTest::addColumn<QList<int>>("durations"); // of the rows already there
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("newRow");          // -1: nothing inserted
    QTest::addColumn<QList<int>>("startTimes");

    QTest::newRow("row 0 of an empty timeline") << QList<int>() << 0 << 0 << QList<int>{0};
    QTest::newRow("between two rows") << QList<int>{3, 4} << 1 << 1 << QList<int>{0, 3, 5};
    QTest::newRow("after the last row") << QList<int>{3} << 1 << 1 << QList<int>{0, 3};
    // An index above the row count, or below zero, inserts nothing and leaves the start times as
    // they were.
    QTest::newRow("past the end") << QList<int>{3} << 2 << -1 << QList<int>{0};
    QTest::newRow("negative") << QList<int>{3} << -1 << -1 << QList<int>{0};
}

void TestTimeline::insert()
{
    QFETCH(QList<int>, durations);
    QFETCH(int, index);
    QFETCH(int, newRow);
    setDurations(durations);
    QSignalSpy inserted(m_playlist->timeline(), &QAbstractItemModel::rowsInserted);
    const int before = m_playlist->timeline()->count();

    m_playlist->timelineInsertSceneAfter(index, scene("fg"));

    QTEST(rowStartTimes(), "startTimes");
    if (newRow < 0) {
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(m_playlist->timeline()->count(), before);
        QCOMPARE(m_playlist->timeline()->children().size(), before); // no stray entry either
        return;
    }
    QCOMPARE(inserted.count(), 1);
    // rowsInserted carries parent, first and last; first and last both equal to newRow means
    // exactly one row came in.
    QCOMPARE(inserted.first().at(1).toInt(), newRow);
    QCOMPARE(inserted.first().at(2).toInt(), newRow);
    CTimelineEntryViewModel *entry = row(newRow);
    // A new row's default duration is 2, and the scene it is given lands in the slot its flags
    // pick.
    QCOMPARE(entry->duration(), 2);
    QCOMPARE(slotsOf(entry), QStringLiteral("-,fg,-,-"));
    // Each entry is a child of the timeline model, which is why the child count above also catches
    // an entry created but never listed.
    QCOMPARE(entry->parent(), m_playlist->timeline());
}

void TestTimeline::deleteScene_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("startTimes");

    // Removing the 3-second row of {2,3,10} moves the 10-second row to start at 2.
    QTest::newRow("the middle row") << 1 << QList<int>{0, 2};
    QTest::newRow("past the end") << 5 << QList<int>{0, 2, 5};
    QTest::newRow("negative") << -1 << QList<int>{0, 2, 5};
}

void TestTimeline::deleteScene()
{
    QFETCH(int, index);
    QFETCH(QList<int>, startTimes);
    setDurations({2, 3, 10});
    QPointer<QObject> target = m_playlist->timeline()->get(index);
    QSignalSpy removed(m_playlist->timeline(), &QAbstractItemModel::rowsRemoved);

    m_playlist->timelineDeleteScene(index);

    QCOMPARE(rowStartTimes(), startTimes);
    // Three remaining start times mean nothing was deleted, so no removal signal is expected.
    QCOMPARE(removed.count(), startTimes.size() == 3 ? 0 : 1);
    // No events are processed between the delete and this check, so an entry scheduled with
    // deleteLater would fail here.
    QVERIFY2(target.isNull(), "a deleted entry is destroyed at once, without the event loop");
}

// The list model's own methods can list one entry twice; deleting one of its rows leaves
// the entry alive for the other.
void TestTimeline::deleteRowListedTwice()
{
    // append puts row 0's entry at row 2 as well: rows are A(2), B(3), A.
    setDurations({2, 3});
    m_playlist->timeline()->append(row(0));
    QPointer<CTimelineEntryViewModel> twice = row(0);
    QCOMPARE(row(2), twice.data());

    m_playlist->timelineDeleteScene(0);
    // Flushing deferred deletes shows the shared entry was not queued for deletion either.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(!twice.isNull());
    // After the first delete the rows are B(3) then A(2), so A sits at row 1 and the start times
    // are 0 and 3.
    QCOMPARE(row(1), twice.data());
    QCOMPARE(rowStartTimes(), (QList<int>{0, 3}));
    m_playlist->timelineDeleteScene(1);
    QVERIFY2(twice.isNull(), "its last row gone, the entry is destroyed");
}

// Each start time is the sum of the durations before it, and the total is the sum of all of them.
void TestTimeline::startTimes_data()
{
    QTest::addColumn<QList<int>>("durations");
    QTest::addColumn<QList<int>>("startTimes");
    QTest::addColumn<int>("total");

    QTest::newRow("2, 3 and 10") << QList<int>{2, 3, 10} << QList<int>{0, 2, 5} << 15;
    QTest::newRow("empty") << QList<int>() << QList<int>() << 0;
    // Negative durations are summed as they are: 5, -2, 4 gives starts 0, 5, 3 and a total of 7.
    QTest::newRow("a negative duration") << QList<int>{5, -2, 4} << QList<int>{0, 5, 3} << 7;
    // Summed in single precision: past 2^24 single units are lost.
    QTest::newRow("single precision") << QList<int>{16777216, 1, 1} << QList<int>{0, 16777216, 16777216}
                                      << 16777216;
}

void TestTimeline::startTimes()
{
    QFETCH(QList<int>, durations);
    setDurations(durations);
    QTEST(rowStartTimes(), "startTimes");
    QTEST(m_playlist->totalDuration(), "total");

    // A changed duration moves the later entries only when the start times are recomputed,
    // and only entries whose start time changes say so.
    if (durations.size() < 3)
        return;
    QSignalSpy first(row(0), &CTimelineEntryViewModel::startTimeChanged);
    QSignalSpy last(row(2), &CTimelineEntryViewModel::startTimeChanged);
    // With {2,3,10}, row 1 becomes 4 seconds, and after the recompute row 2 starts at 6 instead of
    // 5.
    row(1)->setDuration(durations.at(1) + 1);
    QCOMPARE(last.count(), 0);
    m_playlist->updateSceneStartTimes();
    QCOMPARE(first.count(), 0);
    QCOMPARE(last.count(), 1);
    QCOMPARE(last.first().first().toInt(), row(2)->startTime());
}

void TestTimeline::loadFromFile()
{
    // Builds a stored entry through the fixture; the flags default to 0.
    const auto entry = [](const QString &id, const QString &file, int duration, bool layered, int flags = 0) {
        CPlaylistEntry *e = PlaylistFixture::entry(id, file);
        e->duration = duration;
        e->layered = layered;
        e->sceneFlags = flags;
        return e;
    };
    CPlaylist stored;
    stored.m_timeline = true;
    stored.m_standalone
        << entry("", withPaths("{bg};;{pp}").toUpper(), 4, true)   // paths match ignoring case
        << entry("", "a;b", 3, true)                              // two fields: left out, logged
        << entry("id-fg", "/elsewhere/Fg.vxc", 0, false)           // found by id; 0 stays 0
        << entry("", withPaths("{sa}").toLower(), 2, false)        // found by path, id filled in
        << entry("id-tr", withPaths("{tr}"), 5, false, 8)
        << entry("id-gone", "/gone/Gone.vxc", 1, false)            // not in the catalogue: empty
        << entry("", withPaths("{fg};{tr};{bg2};extra"), 6, true); // in catalogue order, extra field ignored
    // Written as a plain playlist file, so the view model below has to build its timeline from the
    // stored entries.
    const QString path = m_fixture->playlistFile("Loaded");
    QVERIFY(stored.Save(path));
    // The log is shared by all tests, so only errors written after this count belong to this load.
    const int errorsBefore = logErrors().size();

    // This test builds its own playlist, so the fixture's per-test m_playlist is not involved.
    CPlaylistViewModel playlist(path, "Loaded", true);
    playlist.loadScenes(&m_fixture->catalogue);
    QAbstractItemModelTester tester(playlist.timeline(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    QStringList rows;
    QList<int> durations, starts;
    for (int i = 0; i < playlist.timeline()->count(); ++i) {
        const auto *e = qobject_cast<CTimelineEntryViewModel *>(playlist.timeline()->get(i));
        rows << slotsOf(e);
        durations << e->duration();
        starts << e->startTime();
    }
    // The last entry: fg, tr and bg2 in catalogue order (bg2, fg, tr): the transition
    // comes last and clears the layers before it.
    QCOMPARE(rows, QStringList({"bg,-,pp,-", "-,fg,-,-", "sa,-,-,-", "-,-,-,tr", "-,-,-,-", "-,-,-,tr"}));
    // The invalid "a;b" entry is left out, leaving six rows; durations 4, 0, 2, 5, 1, 6 give
    // starts 0, 4, 4, 6, 11, 12.
    QCOMPARE(durations, QList<int>({4, 0, 2, 5, 1, 6}));
    QCOMPARE(starts, QList<int>({0, 4, 4, 6, 11, 12}));
    // Index 3 of the stored list is still the "sa" entry, so the skipped "a;b" entry remains in
    // the underlying list even though the timeline leaves it out.
    QCOMPARE(playlist.playlist().m_standalone.at(3)->id, QStringLiteral("id-sa"));
    // Retried until the log line appears or the timeout passes.
    QTRY_COMPARE(logErrors().mid(errorsBefore), QStringList{"Invalid layered scene file 'a;b'"});
}

void TestTimeline::saveAndReload()
{
    // Trace: [fg], then [fg, bg], then pp joins bg in row 1, then tr at row 2 and an empty row at
    // 3; with row 2 at 9 seconds the starts are 0, 2, 4, 13.
    m_playlist->timelineInsertSceneAfter(0, scene("fg"));
    m_playlist->timelineInsertSceneAfter(1, scene("bg"));
    m_playlist->timelineSetScene(1, scene("pp"));
    m_playlist->timelineInsertSceneAfter(2, scene("tr"));
    m_playlist->timelineInsertSceneAfter(3, nullptr);
    row(2)->setDuration(9);
    m_playlist->updateSceneStartTimes();
    QVERIFY(m_playlist->save(false)); // a timeline is written whatever force is

    CPlaylist file;
    QVERIFY(file.Load(m_playlist->filepath()));
    QVERIFY(file.m_timeline);
    QStringList entries;
    for (const CPlaylistEntry *e : file.m_standalone)
        entries << QString("%1|%2|%3|%4|%5").arg(e->id, e->file).arg(e->duration).arg(e->sceneFlags).arg(e->layered);
    // The fg row is stored by id and path, the bg+pp row as layered with an empty id, the
    // transition with its id and flags 8, and the empty row with an empty id and file.
    QCOMPARE(entries, QStringList({withPaths("id-fg|{fg}|2|0|0"), withPaths("|{bg};;{pp}|2|0|1"),
                                   withPaths("id-tr|{tr}|9|8|0"), "||2|0|0"}));

    // Reloading from the same file with a different third argument still yields the same four rows
    // and start times.
    CPlaylistViewModel reloaded(m_playlist->filepath(), "again", false);
    reloaded.loadScenes(&m_fixture->catalogue);
    QStringList rows;
    for (int i = 0; i < reloaded.timeline()->count(); ++i) {
        const auto *e = qobject_cast<CTimelineEntryViewModel *>(reloaded.timeline()->get(i));
        rows << QString("%1 %2 %3").arg(slotsOf(e)).arg(e->duration()).arg(e->startTime());
    }
    QCOMPARE(rows, QStringList({"-,fg,-,- 2 0", "bg,-,pp,- 2 2", "-,-,-,tr 9 4", "-,-,-,- 2 13"}));
}

// Saving three rows, deleting two, and saving again must leave exactly the remaining entry
// (duration 3) in the file, with no entries left over from the longer timeline.
void TestTimeline::saveShrinksTheFile()
{
    setDurations({1, 2, 3});
    QVERIFY(m_playlist->save(true));
    m_playlist->timelineDeleteScene(0);
    m_playlist->timelineDeleteScene(0);
    QVERIFY(m_playlist->save(false));
    CPlaylist file;
    QVERIFY(file.Load(m_playlist->filepath()));
    QCOMPARE(file.m_standalone.size(), 1);
    QCOMPARE(file.m_standalone.first()->duration, 3);
}

// A view model on the same file whose scenes were never loaded must not overwrite the file with an
// empty timeline when saved.
void TestTimeline::saveBeforeLoadingKeepsTheFile()
{
    setDurations({4, 5});
    QVERIFY(m_playlist->save(true));
    CPlaylistViewModel unloaded(m_playlist->filepath(), "unloaded", true);
    QVERIFY(unloaded.save(true));
    CPlaylist file;
    QVERIFY(file.Load(m_playlist->filepath()));
    QCOMPARE(file.m_standalone.size(), 2);
    QCOMPARE(file.m_standalone.last()->duration, 5);
}

// A row names scenes the catalogue lacks (moved, renamed, removed): viewing and saving the
// playlist writes the row back as it was, and the row shows what is missing; an edit keeps
// the missing scenes of the slots it leaves alone.
void TestTimeline::rowsKeepWhatTheyName_data()
{
    // Columns: the stored entry as text, an optional edit, the filled slots, and per slot the path
    // of a missing scene ("" when none), followed by the expected saved text.
    QTest::addColumn<QString>("stored");   // id|file|sceneFlags|layered, {key} for a scene's path
    QTest::addColumn<QString>("edit");     // key of a scene set on the row, "" for none
    QTest::addColumn<QString>("filled");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QString>("saved");    // as stored, "" for unchanged

    const QStringList none = {"", "", "", ""};
    QTest::newRow("one layer of three missing") << "|{bg};/gone/Fg.vxc;{pp}|0|1" << "" << "bg,-,pp,-"
        << QStringList{"", "/gone/Fg.vxc", "", ""} << "";
    QTest::newRow("every layer missing") << "|/gone/A.vxc;;/gone/C.vxc|0|1" << "" << "-,-,-,-"
        << QStringList{"/gone/A.vxc", "", "/gone/C.vxc", ""} << "";
    // The stored sceneFlags decide the slot of a missing single scene: 0 lists it as the missing
    // background, and 8 (the next row) as the missing transition.
    QTest::newRow("a missing single scene") << "id-gone|/gone/Gone.vxc|0|0" << "" << "-,-,-,-"
        << QStringList{"/gone/Gone.vxc", "", "", ""} << "";
    QTest::newRow("a missing transition") << "id-gone|/gone/Wipe.vxc|8|0" << "" << "-,-,-,-"
        << QStringList{"", "", "", "/gone/Wipe.vxc"} << "";
    // Paths written with the [userpath] token still find bg and pp, so nothing is reported
    // missing.
    QTest::newRow("token paths") << "|[userpath]scenes/Bg.vxc;;[userpath]scenes/Pp.vxc|0|1" << "" << "bg,-,pp,-"
        << none << "";
    QTest::newRow("an edit keeps the missing layer") << "|{bg};/gone/Fg.vxc;|0|1" << "pp" << "bg,-,pp,-"
        << QStringList{"", "/gone/Fg.vxc", "", ""} << "|{bg};/gone/Fg.vxc;{pp}|0|1";
    QTest::newRow("a scene in its slot replaces it") << "|{bg};/gone/Fg.vxc;|0|1" << "fg" << "bg,fg,-,-"
        << none << "|{bg};{fg};|0|1";
    QTest::newRow("a transition replaces them all") << "|/gone/A.vxc;/gone/B.vxc;|0|1" << "tr" << "-,-,-,tr"
        << none << "id-tr|{tr}|8|0";
    // Adding a layer turns the single missing scene into the background field of a layered entry.
    QTest::newRow("a layer beside a missing single scene") << "id-gone|/gone/Gone.vxc|0|0" << "fg" << "-,fg,-,-"
        << QStringList{"/gone/Gone.vxc", "", "", ""} << "|/gone/Gone.vxc;{fg};|0|1";
}

void TestTimeline::rowsKeepWhatTheyName()
{
    QFETCH(QString, stored);
    QFETCH(QString, edit);
    QFETCH(QString, filled);
    QFETCH(QStringList, missing);
    QFETCH(QString, saved);
    // Parses "id|file|sceneFlags|layered" after path substitution; every entry gets duration 3,
    // which must survive the save.
    const auto entryOf = [this](const QString &text) {
        const QStringList f = withPaths(text).split('|');
        CPlaylistEntry *e = PlaylistFixture::entry(f.at(0), f.at(1));
        e->duration = 3;
        e->sceneFlags = f.at(2).toInt();
        e->layered = f.at(3) == "1";
        return e;
    };
    const auto textOf = [](const CPlaylistEntry *e) {
        return QString("%1|%2|%3|%4").arg(e->id, e->file).arg(e->sceneFlags).arg(e->layered ? 1 : 0);
    };
    CPlaylist file;
    file.m_timeline = true;
    file.m_standalone << entryOf(stored);
    const QString path = m_fixture->playlistFile("Kept");
    QVERIFY(file.Save(path));

    CPlaylistViewModel playlist(path, "Kept", true);
    playlist.loadScenes(&m_fixture->catalogue);
    // QVERIFY fails the test early if row 0 is missing or not an entry.
    auto *entry = qobject_cast<CTimelineEntryViewModel *>(playlist.timeline()->get(0));
    QVERIFY(entry);
    // Attached after loading, so only changes made by the edit can be counted.
    QSignalSpy missingChanged(entry, &CTimelineEntryViewModel::missingScenesChanged);
    if (!edit.isEmpty())
        playlist.timelineSetScene(0, scene(edit));
    QCOMPARE(slotsOf(entry), filled);
    QCOMPARE(entry->missingScenes(), missing);
    QVERIFY(playlist.save(false));

    CPlaylist reread;
    QVERIFY(reread.Load(path));
    QCOMPARE(reread.m_standalone.size(), 1);
    // With no expected text, the reread entry must match the stored one field for field.
    QCOMPARE(textOf(reread.m_standalone.first()), saved.isEmpty() ? textOf(file.m_standalone.first()) : textOf(entryOf(saved)));
    QCOMPARE(reread.m_standalone.first()->duration, 3);
    if (edit.isEmpty())
        QCOMPARE(missingChanged.count(), 0);
}

// A row index with no entry starts nothing and saves no configuration; an empty entry still starts
// the player with an empty scene argument.
void TestTimeline::play_data()
{
    QTest::addColumn<QStringList>("scenes");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("argument"); // empty with started false: nothing starts
    QTest::addColumn<bool>("started");

    QTest::newRow("an empty entry") << QStringList() << 0 << "" << true;
    QTest::newRow("a layered entry") << QStringList{"bg", "pp"} << 0 << "{bg};;{pp}" << true;
    QTest::newRow("a transition") << QStringList{"tr"} << 0 << "{tr}" << true;
    QTest::newRow("no such row") << QStringList{"bg"} << 1 << "" << false;
}

void TestTimeline::play()
{
    QFETCH(QStringList, scenes);
    QFETCH(int, index);
    QFETCH(QString, argument);
    QFETCH(bool, started);
    m_fixture->installation.installFakePlayer();
    // Both files are removed first, so the checks below see only what this call produces.
    QFile::remove(m_fixture->installation.root() + "/player-trace.jsonl");
    QFile::remove(gApp->m_cfgFilePath);
    // Inserts an empty row 0, then fills it with the row's scenes.
    m_playlist->timelineInsertSceneAfter(0, nullptr);
    fill(row(0), scenes);

    m_playlist->timelinePlayScene(index);

    // The configuration file must exist right after the call, before any player start is awaited.
    QCOMPARE(QFile::exists(gApp->m_cfgFilePath), started); // saved for the player first
    if (!started) {
        // Waits so that a wrongly started player has time to be recorded.
        QTest::qWait(200);
        QVERIFY(m_fixture->installation.playerStarts().isEmpty());
        return;
    }
    // The player starts asynchronously, so the count is retried until exactly one start is
    // recorded.
    QTRY_COMPARE(m_fixture->installation.playerStarts().size(), 1);
    const QJsonObject start = m_fixture->installation.playerStarts().first();
    // The player is started with "-w", "--scene" and the entry's scene argument, from the
    // application directory.
    QCOMPARE(start.value("args").toVariant().toStringList(), QStringList({"-w", "--scene", withPaths(argument)}));
    QCOMPARE(QDir(start.value("cwd").toString()), QDir(gApp->GetAppPath()));
}

QTEST_MAIN(TestTimeline)
#include "tst_timeline.moc"
