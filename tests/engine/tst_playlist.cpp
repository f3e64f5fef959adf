/*
 * Tests CPlaylist's saving and loading of its JSON file. A filled playlist must survive a round
 * trip, and a successful load must replace all state with the file's values or the defaults.
 * Values of the wrong type read as defaults, keys the playlist does not know are kept on save, and
 * a failed load or write leaves both the object and the file on disk as they were. Each test
 * compares whole playlists through describe(), which flattens every field into a list of strings,
 * so one QCOMPARE covers all of them. init() gives every test and data row its own temporary
 * folder.
 */
#include "engine/CPlaylist.h"
#include "tests/engine/EngineTestHelpers.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <memory>

namespace {

// Builds a heap entry with the five fields the tests compare; left at their defaults, duration and
// flags are 0 and layered is false.
CPlaylistEntry *entry(const QString &id, const QString &file, int duration = 0, int flags = 0, bool layered = false)
{
    auto *e = new CPlaylistEntry;
    e->id = id;
    e->file = file;
    e->duration = duration;
    e->sceneFlags = flags;
    e->layered = layered;
    return e;
}

// One "id,file,duration,flags,layered" group per entry, joined with '|'; for example entry("b",
// "/b.vxc") gives "b,/b.vxc,0,0,0", with layered shown as 0 or 1, and an empty list gives an empty
// string.
QString describe(const QList<CPlaylistEntry *> &list)
{
    QStringList parts;
    for (const CPlaylistEntry *e : list)
        parts << QStringLiteral("%1,%2,%3,%4,%5").arg(e->id, e->file).arg(e->duration).arg(e->sceneFlags).arg(e->layered);
    return parts.join(QLatin1Char('|'));
}

// Thirteen strings in a fixed order: mode flag, the five entry lists, width, height, FPS, screen
// scale, music file, output file and totalScenes(); the expected lists in the tests are read
// position by position against this order.
QStringList describe(const CPlaylist &p)
{
    return {QString::number(p.m_timeline), describe(p.m_transition), describe(p.m_standalone),
            describe(p.m_background), describe(p.m_foreground), describe(p.m_postprocessing),
            QString::number(p.m_recordWidth), QString::number(p.m_recordHeight), QString::number(p.m_recordFPS),
            QString::number(double(p.m_recordScreenScale)), p.m_musicFile, p.m_recordOutputFile,
            QString::number(p.totalScenes())};
}

// Sets every field away from its default so that a round trip catches any field Save or Load
// drops. The first standalone entry has an empty id, two files separated by ';' and is layered;
// the second has a non-ASCII path. These are seven entries over the five lists, matching the 7
// that saveAndLoadRoundTrip expects from totalScenes().
void fill(CPlaylist &p)
{
    p.m_timeline = true;
    p.m_transition << entry("t1", "[apppath]scenes/Fade.vxc", 0, 8);
    p.m_standalone << entry("", "[apppath]scenes/a.vxc;[apppath]scenes/b.vxc;", 12, 0, true)
                   << entry("s2", QStringLiteral("/home/u/Ünïcode scene.vxc"), 7, 8);
    p.m_background << entry("b1", "/x/b1.vxc", 0, 1) << entry("b2", "/x/b2.vxc", 0, 2049);
    p.m_foreground << entry("f1", "/x/f1.vxc", 0, 2);
    p.m_postprocessing << entry("p1", "/x/p1.vxc", 0, 4);
    p.m_recordWidth = 1280;
    p.m_recordHeight = 720;
    p.m_recordFPS = 60;
    p.m_recordScreenScale = 0.75f;
    p.m_musicFile = QStringLiteral("/music/track.mp3");
    p.m_recordOutputFile = QStringLiteral("/videos/out.avi");
}

} // namespace

class TestPlaylist : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Resetting the pointer destroys the previous QTemporaryDir, which removes its folder and
        // files.
        m_dir.reset(new QTemporaryDir); // a fresh folder for every test and row
        QVERIFY(m_dir->isValid());
    }

    void newPlaylistDefaults()
    {
        CPlaylist p;
        // Defaults: no timeline, empty lists, 1920x1080 at 30 FPS, screen scale 1, no music or
        // output file, and no scenes.
        QCOMPARE(describe(p), (QStringList{"0", "", "", "", "", "", "1920", "1080", "30", "1", "", "", "0"}));
    }

    void saveAndLoadRoundTrip()
    {
        CPlaylist original;
        fill(original);
        const QString path = m_dir->filePath(QStringLiteral("Show.vxp"));
        QVERIFY(original.Save(path));
        CPlaylist loaded;
        QVERIFY(loaded.Load(path));
        QCOMPARE(describe(loaded), describe(original));
        QCOMPARE(loaded.totalScenes(), 7);
    }

    // A load replaces everything, the mode flag included; missing keys read as in a new playlist.
    void loadReplacesContent()
    {
        CPlaylist p;
        fill(p);
        const QString path = m_dir->filePath(QStringLiteral("empty.vxp"));
        // The background array holds one object, a number and a string; only the object becomes an
        // entry, and its missing id, duration, flags and layered read as empty, 0, 0 and false.
        // Every field that fill() set and the file lacks goes back to its default, the mode flag
        // too.
        QVERIFY(writeFile(path, "{\"background\": [{\"file\": \"/x/only.vxc\"}, 5, \"text\"]}"));
        QVERIFY(p.Load(path));
        QCOMPARE(describe(p), (QStringList{"0", "", "", ",/x/only.vxc,0,0,0", "", "", "1920", "1080", "30", "1",
                                           "", "", "1"}));
    }

    void wrongTypesReadAsDefaults()
    {
        const QString path = m_dir->filePath(QStringLiteral("types.vxp"));
        // Each key holds the wrong JSON type: text for a flag and a size, a fraction for the FPS,
        // null for the scale, a number for a path, an object for a list. In the entry, the id is a
        // number, the duration is text and layered is 1. The expected row equals the defaults, and
        // the entry keeps only its file.
        QVERIFY(writeFile(path, "{\"timeline\": \"yes\", \"recordWidth\": \"wide\", \"recordFPS\": 29.5,"
                                " \"recordScreenScale\": null, \"musicFile\": 3, \"standalone\": {},"
                                " \"foreground\": [{\"id\": 7, \"file\": \"/f.vxc\", \"duration\": \"long\","
                                " \"layered\": 1}]}"));
        CPlaylist p;
        QVERIFY(p.Load(path));
        QCOMPARE(describe(p), (QStringList{"0", "", "", "", ",/f.vxc,0,0,0", "", "1920", "1080", "30", "1", "",
                                           "", "1"}));
    }

    void scaleBeyondFloatRangeIsClamped()
    {
        const QString path = m_dir->filePath(QStringLiteral("huge.vxp"));
        QVERIFY(writeFile(path, "{\"recordScreenScale\": 1e39}"));
        CPlaylist p;
        QVERIFY(p.Load(path));
        // 1e39 is above the largest float, so Load stores that maximum instead of letting the
        // conversion overflow.
        QCOMPARE(p.m_recordScreenScale, std::numeric_limits<float>::max());
        QVERIFY(p.Save(path));
        const QJsonValue saved = QJsonDocument::fromJson(fileContent(path)).object().value("recordScreenScale");
        QVERIFY(saved.isDouble()); // infinity would have been saved as null
        // The saved double converts back to exactly the same float, so a second load gives the
        // same value.
        QCOMPARE(float(saved.toDouble()), std::numeric_limits<float>::max());
    }

    void saveKeepsUnknownKeys()
    {
        const QString path = m_dir->filePath(QStringLiteral("future.vxp"));
        // "version" and an entry's "weight" are unknown to CPlaylist; after a load, an edit and a
        // save, both are still in the file next to the rewritten recordFPS.
        QVERIFY(writeFile(path, "{\"version\": 3, \"standalone\": [{\"file\": \"/a.vxc\", \"weight\": 2}]}"));
        CPlaylist p;
        QVERIFY(p.Load(path));
        p.m_recordFPS = 25;
        QVERIFY(p.Save(path));
        const QJsonObject json = QJsonDocument::fromJson(fileContent(path)).object();
        QCOMPARE(json.value("version").toInt(), 3);
        QCOMPARE(json.value("recordFPS").toInt(), 25);
        QCOMPARE(json.value("standalone").toArray().at(0).toObject().value("weight").toInt(), 2);
    }

    void saveSkipsNullEntries()
    {
        CPlaylist p;
        // The null pointer is skipped on save, so the reloaded list holds only the real entry.
        p.m_background << nullptr << entry("b", "/b.vxc");
        const QString path = m_dir->filePath(QStringLiteral("null.vxp"));
        QVERIFY(p.Save(path));
        CPlaylist loaded;
        QVERIFY(loaded.Load(path));
        QCOMPARE(describe(loaded.m_background), QStringLiteral("b,/b.vxc,0,0,0"));
    }

    void failedLoadKeepsPlaylist_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: the path is a folder
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing") << QByteArray("x") << false;
        QTest::newRow("folder") << QByteArray() << true;
        QTest::newRow("not JSON") << QByteArray("timeline = true") << true;
        QTest::newRow("truncated JSON") << QByteArray("{\"timeline\": true, \"standalone\": [") << true;
        QTest::newRow("array") << QByteArray("[{\"timeline\": true}]") << true;
        QTest::newRow("empty file") << QByteArray("\n") << true;
    }
    void failedLoadKeepsPlaylist()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        const QString path = m_dir->filePath(QStringLiteral("bad.vxp"));
        // An empty content on an existing row means a folder at the path; the "missing" row
        // creates nothing.
        if (exists && content.isEmpty())
            QVERIFY(QDir().mkpath(path));
        else if (exists)
            QVERIFY(writeFile(path, content));
        CPlaylist p;
        fill(p);
        // The bad files set timeline to true, so clearing it here makes any partly applied load
        // visible in the comparison.
        p.m_timeline = false;
        const QStringList before = describe(p);
        QVERIFY(!p.Load(path));
        QCOMPARE(describe(p), before);
    }

    void saveIntoFolderThatIsAFile()
    {
        const QString blocker = m_dir->filePath(QStringLiteral("plain.txt"));
        QVERIFY(writeFile(blocker, "not a folder"));
        CPlaylist p;
        // The parent of x.vxp is a regular file, so the save cannot create it; it must fail and
        // leave that file untouched.
        QVERIFY(!p.Save(blocker + QStringLiteral("/x.vxp")));
        QCOMPARE(fileContent(blocker), QByteArray("not a folder"));
    }

    void failedWriteKeepsOldFile()
    {
        const QString path = m_dir->filePath(QStringLiteral("limited.vxp"));
        CPlaylist p;
        fill(p);
        QVERIFY(p.Save(path));
        const QByteArray before = fileContent(path);
        // 2000 more entries make the new JSON far larger than twice the old file, so the save runs
        // into the limit below.
        for (int i = 0; i < 2000; ++i)
            p.m_background << entry(QString::number(i), QStringLiteral("/scenes/%1.vxc").arg(i));
        {
            // The limit lives only in this block, so the comparison after it reads the file
            // without the limit.
            FileSizeLimit limit(quint64(before.size()) * 2);
            QVERIFY(!p.Save(path));
        }
        QCOMPARE(fileContent(path), before);
    }

private:
    // Owned through unique_ptr so that init() can swap in a new folder for each test.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestPlaylist)
#include "tst_playlist.moc"
