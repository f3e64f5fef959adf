// Catalogue loading at start-up, in the program variant this test is linked with.
#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "shell/CatalogueLoader.h"
#include "tests/support/TestInstallation.h"
#ifdef VELMOR_STUDIO
#include "studio/CMainViewModel.h"
#else
#include "config/CConfigViewModel.h"
#endif

#include <QDir>
#include <cstdio>
#include <QFile>
#include <QScopedPointer>
#include <QTest>

// Registers CSceneDate with the meta-type system so dateKey_data can use it as a QTest data
// column.
Q_DECLARE_METATYPE(CSceneDate)

namespace {

// Fields left out default to zero, so date(2016, 12, 26, 10) means 10:00:00 on that day.
CSceneDate date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    CSceneDate result;
    result.year = quint16(y);
    result.month = quint16(mo);
    result.day = quint16(d);
    result.hour = quint16(h);
    result.minute = quint16(mi);
    result.second = quint16(s);
    return result;
}

// The id is the lower-cased name, so the playlist entry with id "a" in handOverToTheMainViewModel
// refers to scene "A".
SceneRecipe recipe(const QString &name, int flags, const QStringList &tags, bool relicensing, const CSceneDate &created)
{
    SceneRecipe s;
    s.id = name.toLower();
    s.name = name;
    s.flags = flags;
    s.tags = tags;
    s.relicensing = relicensing;
    s.created = created;
    s.thumbnailSize = QSize();
    return s;
}

// Adds "*" to official scenes, so the expectations can tell an [apppath] copy from a [userpath]
// copy of the same name.
QStringList names(const QList<CSceneViewModel *> &scenes)
{
    QStringList result;
    for (const CSceneViewModel *scene : scenes)
        result.append(scene->name() + (scene->official() ? QStringLiteral("*") : QString()));
    return result;
}

// The assertion fails if the catalogue holds two tag view models with one name, which a map would
// otherwise hide by keeping the last.
QMap<QString, float> scores(const QList<CTagViewModel *> &tags)
{
    QMap<QString, float> result;
    for (const CTagViewModel *tag : tags) {
        Q_ASSERT(!result.contains(tag->name()));
        result.insert(tag->name(), tag->score());
    }
    return result;
}

// The engine application object over a throw-away installation.
struct Installation
{
    // The body runs after the TestInstallation member is built, and the destructor deletes gApp
    // before that member is destroyed, so the application object only lives while the throw-away
    // installation exists.
    Installation() { gApp = new CAppTypeQt(nullptr, QStringLiteral("logtest.txt")); }
    ~Installation() { delete gApp; }
    QString user(const QString &path) const { return files.userPath() + path; }
    QString app(const QString &path) const { return files.appPath() + path; }
    void touchPlaylist(const QString &path) const
    {
        // Creates the parent folders first, so nested paths such as playlists/sub/Mine.vxp can be
        // written.
        QDir().mkpath(QFileInfo(path).absolutePath());
        CPlaylist().Save(path);
    }
    TestInstallation files;
};

} // namespace

class TestCatalogueLoader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dateKey_data();
    void dateKey();
    void scenesAndTags();
    void sceneInBothFoldersComesTwice();
    void onlyRegularFilesWhateverTheirNames();
    void playlists_data();
    void playlists();
    void emptyInstallation();
    void handOverToTheMainViewModel();
};

// Keys count seconds from 1601-01-01 00:00:00: the first second gives 1 and 1970-01-01 gives
// 11644473600, so 2016-12-26 10:00, which is 1482746400 seconds after 1970, gives 11644473600 +
// 1482746400 = 13127220000. Every missing or impossible field yields 0, the same key as no date.
void TestCatalogueLoader::dateKey_data()
{
    QTest::addColumn<CSceneDate>("date");
    QTest::addColumn<qint64>("key");

    QTest::newRow("no date") << CSceneDate() << qint64(0);
    QTest::newRow("first second") << date(1601, 1, 1, 0, 0, 1) << qint64(1);
    QTest::newRow("1970") << date(1970, 1, 1) << qint64(11644473600);
    QTest::newRow("2016-12-26 10:00") << date(2016, 12, 26, 10) << qint64(13127220000);
    QTest::newRow("leap day") << date(2000, 2, 29, 23, 59, 59) << qint64(12596342399);
    QTest::newRow("9999") << date(9999, 12, 31, 23, 59, 59) << qint64(265046774399);
    QTest::newRow("no leap day in 1900") << date(1900, 2, 29) << qint64(0);
    QTest::newRow("month 13") << date(2016, 13, 1) << qint64(0);
    QTest::newRow("month 0") << date(2016, 0, 1) << qint64(0);
    QTest::newRow("day 0") << date(2016, 5, 0) << qint64(0);
    QTest::newRow("April 31") << date(2016, 4, 31) << qint64(0);
    QTest::newRow("hour 24") << date(2016, 4, 1, 24) << qint64(0);
    QTest::newRow("minute 60") << date(2016, 4, 1, 0, 60) << qint64(0);
    QTest::newRow("second 60") << date(2016, 4, 1, 0, 0, 60) << qint64(0);
    // One second before the first key would be -1; it is reported as 0, not as a negative key.
    QTest::newRow("before 1601") << date(1600, 12, 31, 23, 59, 59) << qint64(0);
    // A time with no date also gives 0.
    QTest::newRow("time only") << date(0, 0, 0, 10) << qint64(0);
}

void TestCatalogueLoader::dateKey()
{
    QFETCH(CSceneDate, date);
    QFETCH(qint64, key);
    QCOMPARE(CatalogueLoader::dateKey(date), key);
}

void TestCatalogueLoader::scenesAndTags()
{
    Installation in;
    const TestInstallation &t = in.files;
    const QStringList none;
    t.writeScene("[userpath]scenes/Old.vxc", recipe("Old", 2, {"Nature", "Foreground"}, true, date(2016, 12, 26, 10)));
    t.writeScene("[userpath]scenes/nested/deeper/New.vxc", recipe("New", 1, {"Nature", "Nature"}, false, date(2016, 12, 26, 10, 0, 1)));
    t.writeScene("[userpath]scenes/Undated.vxc", recipe("Undated", 0, {"Official", "User", "Selected"}, true, CSceneDate()));
    t.writeScene("[userpath]scenes/BadDate.vxc", recipe("BadDate", 4, none, true, date(2016, 13, 1)));
    // Of the two Hidden scenes only one is listed, with no "*" and after Official (2015), so it is
    // the 2014 [userpath] copy; the 2018 [apppath] copy is left out, and Secret scores 1.
    t.writeScene("[userpath]scenes/Hidden.vxc", recipe("Hidden", 2048 | 8, {"Secret"}, true, date(2014, 1, 1)));
    // The upper-case extension is not matched here, so Upper is not listed, unlike playlists,
    // where b.VXP is.
    t.writeScene("[userpath]scenes/Upper.VXC", recipe("Upper", 1, none, true, date(2020, 1, 1)));
    // Names starting with a dot are skipped, for files and folders alike: neither Sneaky is
    // listed.
    t.writeScene("[userpath]scenes/.Sneaky.vxc", recipe("Sneaky", 1, none, true, date(2020, 1, 1)));
    t.writeScene("[userpath]scenes/.hidden/Sneaky.vxc", recipe("Sneaky", 1, none, true, date(2020, 1, 1)));
    t.writeScene("[apppath]scenes/Official.vxc", recipe("Official", 8, {"Nature"}, false, date(2015, 6, 1)));
    t.writeScene("[apppath]scenes/special/Deep.vxc", recipe("Deep", 2, {"Dark"}, true, date(2017, 1, 1)));
    t.writeScene("[apppath]scenes/Hidden.vxc", recipe("Hidden", 2048 | 8, {"Secret"}, true, date(2018, 1, 1)));
    // A link to a folder is not followed: Deep would come twice.
    QVERIFY(QFile::link(in.app("scenes/special"), in.user("scenes/linked")));

    const CatalogueLoader::Catalogue catalogue = CatalogueLoader::build();
    const QStringList found = names(catalogue.scenes);
    // Newest first; the undated and the impossible date come last, in either order.
    QCOMPARE(found.mid(0, 5), (QStringList{"Deep*", "New", "Old", "Official*", "Hidden"}));
    // Undated and BadDate both have key 0, so their order is not fixed and they are compared as a
    // set.
    QCOMPARE(QSet<QString>(found.begin() + 5, found.end()), (QSet<QString>{"Undated", "BadDate"}));

    // Nature is 4 because New's duplicated tag counts twice: Old 1 + New 2 + Official 1. User is
    // 5, the number of scenes listed from [userpath] (Old, New, Undated, BadDate, Hidden), so
    // Undated's own User tag adds nothing, and its Official and Selected tags give no entry of
    // their own.
    QMap<QString, float> expected{{"Nature", 4}, {"Dark", 1}, {"Secret", 1}, {"Foreground", 2},
                                  {"Background", 1}, {"Standalone", 1}, {"Postprocessing", 1},
                                  {"Transition", 2}, {"User", 5}};
#ifdef VELMOR_CONFIG
    // Counts the two listed scenes written with relicensing false, New and Official.
    expected.insert("NoRelicensing", 2);
    // Selected and NotSelected score the seven listed scenes plus 2 and plus 1, as
    // emptyInstallation shows with no scenes, so they outrank every other tag and come first, in
    // that order.
    expected.insert("Selected", 7 + 2);
    expected.insert("NotSelected", 7 + 1);
#endif
    QCOMPARE(scores(catalogue.tags), expected);
    // Every tag starts unselected.
    for (const CTagViewModel *tag : catalogue.tags)
        QVERIFY(!tag->selected());
#ifdef VELMOR_CONFIG
    QCOMPARE(catalogue.tags.at(0)->name(), QStringLiteral("Selected"));
    QCOMPARE(catalogue.tags.at(1)->name(), QStringLiteral("NotSelected"));
    // The tags are in non-increasing score order.
    for (int i = 1; i < catalogue.tags.size(); ++i)
        QVERIFY(catalogue.tags.at(i - 1)->score() >= catalogue.tags.at(i)->score());
#endif
}

void TestCatalogueLoader::sceneInBothFoldersComesTwice()
{
    Installation in;
    // One recipe is written to both folders, so the two copies share id and name.
    const SceneRecipe twin = recipe("Twin", 2, {"Warm"}, true, date(2019, 5, 5));
    in.files.writeScene("[userpath]scenes/Twin.vxc", twin);
    in.files.writeScene("[apppath]scenes/Twin.vxc", twin);

    const CatalogueLoader::Catalogue catalogue = CatalogueLoader::build();
    const QStringList found = names(catalogue.scenes);
    // Both copies are kept, one of them official; Warm counts each, giving 2, while User counts
    // only the [userpath] copy.
    QCOMPARE(QSet<QString>(found.begin(), found.end()), (QSet<QString>{"Twin", "Twin*"}));
    QCOMPARE(found.size(), 2);
    QMap<QString, float> expected{{"Warm", 2}, {"Foreground", 2}, {"User", 1}};
#ifdef VELMOR_CONFIG
    // Two scenes: Selected is 2 + 2 = 4 and NotSelected is 2 + 1 = 3.
    expected.insert("Selected", 4);
    expected.insert("NotSelected", 3);
#endif
    QCOMPARE(scores(catalogue.tags), expected);
}

void TestCatalogueLoader::onlyRegularFilesWhateverTheirNames()
{
    Installation in;
    const TestInstallation &t = in.files;
    t.writeScene("[userpath]scenes/Plain.vxc", recipe("Plain", 1, {}, true, date(2020, 1, 1)));
    // A folder whose name ends in .vxc is descended into, so Inner is listed.
    t.writeScene("[userpath]scenes/Folder.vxc/Inner.vxc", recipe("Inner", 1, {}, true, date(2019, 1, 1)));
    t.writeScene("[userpath]elsewhere/Target.vxc", recipe("Linked", 1, {}, true, date(2018, 1, 1)));
    // A link to a regular file is followed and Linked is listed, while the links below, to a
    // device and to a missing file, give no scene.
    QVERIFY(QFile::link(in.user("elsewhere/Target.vxc"), in.user("scenes/Link.vxc")));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), in.user("scenes/Device.vxc")));
    QVERIFY(QFile::link(in.user("nowhere.vxc"), in.user("scenes/Broken.vxc")));
    // A name in another code page: "Café.vxc" in Latin-1, byte 0xE9, and a lone 0xFF.
    const QByteArray folder = QFile::encodeName(in.user("scenes/"));
    int year = 2017;
    // Each scene is written under an ordinary name and then renamed with ::rename to raw bytes;
    // its scene name is the hex of those bytes, and year-- gives 2017 and then 2016, so the two
    // sort after Linked in this order.
    for (const QByteArray &name : {QByteArray("Caf\xE9.vxc"), QByteArray("\xFF.vxc")}) {
        t.writeScene("[userpath]staging.vxc", recipe(QString::fromLatin1(name.toHex()), 1, {}, true, date(year--, 1, 1)));
        QCOMPARE(::rename(QFile::encodeName(in.user("staging.vxc")).constData(), (folder + name).constData()), 0);
    }

    const CatalogueLoader::Catalogue catalogue = CatalogueLoader::build();
    // The order follows the dates, from 2020 down to 2016.
    QCOMPARE(names(catalogue.scenes), (QStringList{"Plain", "Inner", "Linked", "436166e92e767863", "ff2e767863"}));
    // Each reported path must name an existing file, so the two names that are not UTF-8 survive
    // the round trip through QString.
    for (const CSceneViewModel *scene : catalogue.scenes)
        QVERIFY2(QFileInfo::exists(scene->filepath()), qPrintable(scene->filepath()));
}

void TestCatalogueLoader::playlists_data()
{
    QTest::addColumn<QStringList>("userFiles"); // relative to [userpath]; "playlists/" alone: an empty folder
    QTest::addColumn<QStringList>("appFiles");  // relative to [apppath]
    QTest::addColumn<QStringList>("listed");    // names, in order
    QTest::addColumn<QStringList>("userAfter"); // files in [userpath]playlists afterwards

    // Only top-level files with the playlist extension, matched whatever its case, are copied:
    // b.VXP is seeded, while notes.txt and sub/Deep.vxp are not.
    const QStringList seeds{"playlists/Default.vxp", "playlists/b.VXP", "playlists/Chill.vxp",
                            "playlists/notes.txt", "playlists/sub/Deep.vxp"};
    // Listed names drop the extension and are sorted without regard to case, so b comes before
    // Chill.
    QTest::newRow("no folder: created and seeded")
        << QStringList() << seeds << QStringList{"b", "Chill", "Default"}
        << QStringList{"b.VXP", "Chill.vxp", "Default.vxp"};
    // A folder holding only a playlist in a subfolder and a text file counts as empty and is
    // seeded; readme.txt stays.
    QTest::newRow("empty folder: seeded")
        << QStringList{"playlists/", "playlists/sub/Mine.vxp", "playlists/readme.txt"} << seeds
        << QStringList{"b", "Chill", "Default"}
        << QStringList{"b.VXP", "Chill.vxp", "Default.vxp", "readme.txt"};
    // One playlist is already there, so no seed is copied.
    QTest::newRow("one playlist: nothing copied")
        << QStringList{"playlists/Party.VXP"} << seeds << QStringList{"Party"} << QStringList{"Party.VXP"};
    // Nothing in either folder gives an empty list and an empty folder.
    QTest::newRow("nothing to seed") << QStringList() << QStringList() << QStringList() << QStringList();
}

void TestCatalogueLoader::playlists()
{
    QFETCH(QStringList, userFiles);
    QFETCH(QStringList, appFiles);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, userAfter);

    Installation in;
    for (const QString &file : userFiles) {
        // Entries ending in "/" are made as empty folders, the others as empty playlist files.
        if (file.endsWith(QLatin1Char('/')))
            QDir().mkpath(in.user(file));
        else
            in.touchPlaylist(in.user(file));
    }
    for (const QString &file : appFiles)
        in.touchPlaylist(in.app(file));

    // The caller owns the returned view models, hence the qDeleteAll below.
    const QList<CPlaylistViewModel *> playlists = CatalogueLoader::loadPlaylists();
    QStringList names;
    for (const CPlaylistViewModel *playlist : playlists) {
        names.append(playlist->name());
        // Every listed playlist's file lies directly in [userpath]playlists, seeded ones included.
        QCOMPARE(playlist->filepath(), in.user("playlists/") + QFileInfo(playlist->filepath()).fileName());
#ifdef VELMOR_STUDIO
        QVERIFY(!playlist->isPlaylist());
#endif
    }
    qDeleteAll(playlists);
    QCOMPARE(names, listed);
    // Files only, sorted without regard to case, to match the order of userAfter.
    QCOMPARE(QDir(in.user("playlists")).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase), userAfter);
}

void TestCatalogueLoader::emptyInstallation()
{
    Installation in;
    const CatalogueLoader::Catalogue catalogue = CatalogueLoader::build();
    QVERIFY(catalogue.scenes.isEmpty());
    QVERIFY(catalogue.playlists.isEmpty());
    // The playlists folder is created even when there is nothing to seed.
    QVERIFY(QFileInfo(in.user("playlists")).isDir());
#ifdef VELMOR_STUDIO
    QVERIFY(catalogue.tags.isEmpty());
#else
    // With no scenes, Selected and NotSelected still appear with their base scores, 2 and 1.
    QCOMPARE(scores(catalogue.tags), (QMap<QString, float>{{"Selected", 2}, {"NotSelected", 1}}));
#endif
}

void TestCatalogueLoader::handOverToTheMainViewModel()
{
    Installation in;
    in.files.writeScene("[userpath]scenes/A.vxc", recipe("A", 1, {"Warm"}, true, date(2020, 1, 1)));
    in.files.writeScene("[apppath]scenes/B.vxc", recipe("B", 2, {"Warm"}, true, date(2019, 1, 1)));
    // First.vxp is an empty playlist; Second.vxp, written below, is the one to run.
    in.touchPlaylist(in.user("playlists/First.vxp"));
    // The playlist to run holds A, by id only: it is found among the scenes handed over first.
    CPlaylist second;
    auto *entry = new CPlaylistEntry;
    entry->id = QStringLiteral("a");
    second.m_background.append(entry);
    QVERIFY(second.Save(in.user("playlists/Second.vxp")));
    // Set before load, which uses it to choose the active playlist.
    gApp->m_cfg->playlistToRun = in.user("playlists/Second.vxp");

#ifdef VELMOR_STUDIO
    CMainViewModel viewModel;
#else
    CConfigViewModel viewModel;
#endif
    CatalogueLoader::load(&viewModel);
    QVERIFY(viewModel.allScenes());
    QCOMPARE(viewModel.allScenes()->count(), 2);
    // A (2020) comes before B (2019): newest first.
    QCOMPARE(qobject_cast<CSceneViewModel *>(viewModel.allScenes()->at(0))->name(), QStringLiteral("A"));
    QCOMPARE(viewModel.filteredScenes()->rowCount(), 2);
    QCOMPARE(viewModel.playlists().size(), 2);
    QVERIFY(viewModel.activePlaylist());
    QCOMPARE(viewModel.activePlaylist()->name(), QStringLiteral("Second"));
    QCOMPARE(viewModel.activePlaylist()->scenes().size(), 1);
    // A is marked selected because the active playlist holds it; B is not.
    QVERIFY(qobject_cast<CSceneViewModel *>(viewModel.allScenes()->at(0))->selected());
    QVERIFY(!qobject_cast<CSceneViewModel *>(viewModel.allScenes()->at(1))->selected());
#ifdef VELMOR_STUDIO
    QVERIFY(viewModel.tags());
    QCOMPARE(viewModel.tags()->parent(), &viewModel);
    QCOMPARE(viewModel.tags()->count(), 4); // Warm, Background, Foreground, User
    QCOMPARE(viewModel.tags()->roleForName("display"), int(Qt::DisplayRole));
#else
    // Warm, Background, Foreground, User, Selected, NotSelected; highest score first.
    QCOMPARE(viewModel.tags().size(), 6);
    QCOMPARE(viewModel.tags().at(0)->name(), QStringLiteral("Selected"));
    // Two scenes plus 2 gives 4.
    QCOMPARE(viewModel.tags().at(0)->score(), 4.0f);
    QCOMPARE(viewModel.tags().at(1)->name(), QStringLiteral("NotSelected"));
    QCOMPARE(viewModel.tags().at(2)->name(), QStringLiteral("Warm"));
#endif
}

QTEST_GUILESS_MAIN(TestCatalogueLoader)
#include "tst_catalogueloader.moc"
