/*
 * Tests CScene's loading and saving of scene files: ZIP archives with a scene.json member for the
 * metadata next to other members. SceneFactory writes ordinary fixtures from a SceneRecipe.
 * CraftedZip writes archives byte by byte when a test needs names, flags or layouts that an
 * ordinary writer would not produce. Results are read back with zipMembers or, when raw name bytes
 * and header fields matter, with storedMembers. A save must rewrite only scene.json, carry the
 * other members over unchanged and in order, and keep unknown JSON keys. It must refuse files it
 * cannot read or copy faithfully, and on failure leave the old file, the scene object and the
 * folder as they were.
 */
#include "engine/CScene.h"
#include "tests/engine/EngineTestHelpers.h"
#include "engine/CZipMember.h"
#include "tools/fixtures/CraftedZip.h"
#include "tools/fixtures/SceneFactory.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <unzip.h>

namespace {

// Every metadata field is set away from its default. Tags repeat "Calm" to check that duplicates
// and their order are kept. loadReadsEveryField expects the two flags combined as 2049.
SceneRecipe fullRecipe()
{
    SceneRecipe recipe;
    recipe.id = QStringLiteral("3f1c-aurora");
    recipe.name = QStringLiteral("Aurora Ribbons");
    recipe.author = QStringLiteral("Jana Nováková");
    recipe.description = QStringLiteral("Slow ribbons of light.\nSecond line.");
    recipe.license = QStringLiteral("CC BY-SA 4.0");
    recipe.tags = QStringList{QStringLiteral("Calm"), QStringLiteral("Light"), QStringLiteral("Calm")};
    recipe.flags = CScene::FlagBackground | CScene::FlagHidden;
    recipe.relicensing = true;
    recipe.created = CSceneDate{2016, 12, 26, 10, 0, 1};
    return recipe;
}

QStringList metadata(const CScene &scene)
{
    // The date comes last in the list, which is where dates() reads it with last().
    const CSceneDate &d = scene.m_created;
    // Fixed order: id, name, author, description, licence, tags joined with '|', flags,
    // relicensing, file path, date. The date has no zero padding, so {2016,12,26,10,0,1} gives
    // "2016-12-26 10:0:1" and an undated scene gives "0-0-0 0:0:0".
    return {scene.GetId(), scene.GetName(), scene.GetAuthor(), scene.GetDesc(), scene.GetLicenseType(),
            scene.GetTags().join(QLatin1Char('|')), QString::number(scene.m_flags),
            QString::number(scene.m_relicensing), scene.GetFile(),
            QStringLiteral("%1-%2-%3 %4:%5:%6").arg(d.year).arg(d.month).arg(d.day).arg(d.hour).arg(d.minute).arg(d.second)};
}


// Smallest scene.json used for CraftedZip archives: an id, a name and one tag, which
// memberNamesKeptByteForByte expects to find before "Edited".
const QByteArray kSceneJsonBytes("{\"id\":\"crafted\",\"name\":\"Crafted\",\"tags\":[\"Calm\"]}");

// Every member as stored, in order: its name bytes (hex), UTF-8 flag, time stamp and
// attributes, and its content; read with the ZIP library's lowest level, which decodes
// nothing.
QList<QPair<QByteArray, QByteArray>> storedMembers(const QString &path)
{
    QList<QPair<QByteArray, QByteArray>> members;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return members;
    // Walks the members in the order the archive stores them, which is the order the tests
    // compare.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        unz_file_info64 info {};
        // A ZIP name length is a 16-bit field, so no stored name is longer than this buffer.
        char name[0x10000];
        unzGetCurrentFileInfo64(zip.getUnzFile(), &info, name, sizeof name, nullptr, 0, nullptr, 0);
        // The length comes from the header, not from a terminating zero, so a NUL byte inside a
        // name does not cut it short.
        const QByteArray stored(name, int(info.size_filename));
        QuaZipFile member(&zip);
        member.open(QIODevice::ReadOnly);
        // Bit 11 of the general purpose flag is the UTF-8 name flag; the high byte of "version
        // made by" is the host system; attributes are shown in octal.
        const QByteArray description = stored.toHex() + " utf8=" + QByteArray::number(int(info.flag >> 11) & 1)
            + " date=" + QByteArray::number(qulonglong(info.dosDate))
            + " attributes=" + QByteArray::number(qulonglong(info.external_fa), 8)
            + " made-by=" + QByteArray::number(qulonglong(info.version >> 8));
        members.append({description, member.readAll()});
    }
    return members;
}

// The temporary files a save may leave next to the scene file: none.
QStringList folderEntries(const QString &folder)
{
    // Hidden and System are included so that a temporary file with a leading dot or an odd type is
    // counted as well; folders are not listed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// Each test writes its fixtures into the folder that init() creates for it.
class TestScene : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Resetting the pointer destroys the previous QTemporaryDir, and with it the earlier
        // test's files.
        m_dir.reset(new QTemporaryDir); // a fresh folder for every test and row
        QVERIFY(m_dir->isValid());
    }

    void loadReadsEveryField()
    {
        const QString path = m_dir->filePath(QStringLiteral("aurora.vxc"));
        QVERIFY(SceneFactory::write(path, fullRecipe()));
        CScene scene;
        QVERIFY(scene.Load(path, false));
        // GetFile() must report the path the scene was loaded from.
        QCOMPARE(metadata(scene),
                 (QStringList{"3f1c-aurora", "Aurora Ribbons", QStringLiteral("Jana Nováková"),
                              "Slow ribbons of light.\nSecond line.", "CC BY-SA 4.0", "Calm|Light|Calm", "2049",
                              "1", path, "2016-12-26 10:0:1"}));
    }

    // Small scene files are read whole, large ones piece by piece: both load alike.
    void loadsSmallAndLargeFiles_data()
    {
        QTest::addColumn<int>("contentSize");
        QTest::newRow("small") << 100;
        // 3 MiB of noise in an extra member makes the archive large enough for the piece-by-piece
        // path.
        QTest::newRow("large") << 3 * 1024 * 1024;
    }
    void loadsSmallAndLargeFiles()
    {
        QFETCH(int, contentSize);
        SceneRecipe recipe = fullRecipe();
        recipe.extraMembers.insert(QStringLiteral("content.bin"), noiseBytes(contentSize));
        const QString path = m_dir->filePath(QStringLiteral("sized.vxc"));
        QVERIFY(SceneFactory::write(path, recipe));
        CScene scene;
        QVERIFY(scene.Load(path, false));
        QCOMPARE(scene.GetName(), recipe.name);
        QCOMPARE(scene.GetTags(), recipe.tags);
    }

    void saveAndLoadRoundTrip()
    {
        const QString path = m_dir->filePath(QStringLiteral("roundtrip.vxc"));
        // Starts from a default scene file and then sets every metadata field, so the comparison
        // after reloading covers each of them.
        QVERIFY(SceneFactory::write(path, SceneRecipe()));
        CScene scene;
        QVERIFY(scene.Load(path, true));
        scene.m_id = QStringLiteral("id-1");
        scene.m_name = QStringLiteral("Name");
        scene.m_author = QStringLiteral("Author");
        scene.m_desc = QStringLiteral("Desc");
        scene.m_licenseType = QStringLiteral("CC0");
        scene.m_tags = QStringList{QStringLiteral("A"), QStringLiteral("B")};
        scene.m_flags = CScene::FlagTransition;
        scene.m_relicensing = true;
        scene.m_created = CSceneDate{2001, 2, 3, 4, 5, 6};
        QVERIFY(scene.Save(path, false));

        CScene reloaded;
        QVERIFY(reloaded.Load(path, false));
        QCOMPARE(metadata(reloaded), metadata(scene));
    }

    // An undated scene stays undated, and a date that does not fit the stored fields is no date.
    void dates_data()
    {
        QTest::addColumn<QByteArray>("created");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absent") << QByteArray() << "0-0-0 0:0:0";
        QTest::newRow("six numbers") << QByteArray("[2016,12,26,10,0,1]") << "2016-12-26 10:0:1";
        QTest::newRow("five numbers") << QByteArray("[2016,12,26,10,0]") << "0-0-0 0:0:0";
        QTest::newRow("negative") << QByteArray("[2016,-1,26,10,0,1]") << "0-0-0 0:0:0";
        QTest::newRow("too large") << QByteArray("[70000,1,1,0,0,0]") << "0-0-0 0:0:0";
        QTest::newRow("texts") << QByteArray("[\"2016\",1,1,0,0,0]") << "0-0-0 0:0:0";
    }
    void dates()
    {
        QFETCH(QByteArray, created);
        QFETCH(QString, expected);
        SceneRecipe recipe;
        // scene.json is written by hand; the "absent" row leaves out the "created" key entirely.
        QByteArray json = "{\"name\":\"x\"";
        if (!created.isEmpty())
            json += ",\"created\":" + created;
        recipe.extraMembers.insert(QStringLiteral("scene.json"), json + '}');
        const QString path = m_dir->filePath(QStringLiteral("dated.vxc"));
        QVERIFY(SceneFactory::write(path, recipe));
        CScene scene;
        QVERIFY(scene.Load(path, false));
        QCOMPARE(metadata(scene).last(), expected);
    }

    // A save rewrites scene.json and carries every other member over unchanged, in order.
    void saveKeepsOtherMembersByteForByte()
    {
        SceneRecipe recipe = fullRecipe();
        // A 1 MiB blob and an empty member check that both large and zero-length data are copied
        // exactly.
        recipe.extraMembers.insert(QStringLiteral("content/blob.bin"), noiseBytes(1024 * 1024));
        recipe.extraMembers.insert(QStringLiteral("content/empty.txt"), QByteArray());
        recipe.extraMembers.insert(QStringLiteral("shaders/main.frag"), QByteArray("void main() {}\n"));
        const QString path = m_dir->filePath(QStringLiteral("big.vxc"));
        QVERIFY(SceneFactory::write(path, recipe));
        QList<QPair<QString, QByteArray>> before = zipMembers(path);
        QCOMPARE(before.size(), 5);

        CScene scene;
        QVERIFY(scene.Load(path, false));
        scene.m_tags.append(QStringLiteral("Edited"));
        QVERIFY(scene.Save(path, false));

        QList<QPair<QString, QByteArray>> after = zipMembers(path);
        QCOMPARE(after.size(), before.size());
        // scene.json stays the first member and its bytes change because of the edited tags.
        QCOMPARE(after.first().first, QStringLiteral("scene.json"));
        QVERIFY(after.first().second != before.first().second);
        // With scene.json removed from both lists, what remains must match in name, order and
        // content.
        before.removeFirst();
        after.removeFirst();
        QCOMPARE(after, before); // names, order and content of every other member

        CScene reloaded;
        QVERIFY(reloaded.Load(path, false));
        QCOMPARE(reloaded.m_tags.last(), QStringLiteral("Edited"));
    }

    // "Save as": the content of the file the scene came from goes along to the new file.
    void saveToNewPathCarriesContentOver()
    {
        SceneRecipe recipe = fullRecipe();
        recipe.extraMembers.insert(QStringLiteral("content/blob.bin"), noiseBytes(4096));
        const QString from = m_dir->filePath(QStringLiteral("from.vxc"));
        const QString to = m_dir->filePath(QStringLiteral("to.vxc"));
        QVERIFY(SceneFactory::write(from, recipe));
        CScene scene;
        QVERIFY(scene.Load(from, false));
        QVERIFY(scene.Save(to, false));

        QList<QPair<QString, QByteArray>> original = zipMembers(from);
        QList<QPair<QString, QByteArray>> copy = zipMembers(to);
        // The first member of each file is scene.json, which the save rewrites; only the rest must
        // match.
        original.removeFirst();
        copy.removeFirst();
        QCOMPARE(copy, original);
    }

    // Keys written by a later version survive a save by this one; known keys are rewritten.
    void saveKeepsUnknownKeys()
    {
        SceneRecipe recipe;
        recipe.extraMembers.insert(QStringLiteral("scene.json"),
                                 "{\"name\":\"Old\",\"flags\":2,\"future\":{\"speed\":3},\"rating\":[1,2]}");
        const QString path = m_dir->filePath(QStringLiteral("future.vxc"));
        QVERIFY(SceneFactory::write(path, recipe));
        CScene scene;
        QVERIFY(scene.Load(path, false));
        scene.m_name = QStringLiteral("New");
        QVERIFY(scene.Save(path, false));

        const QJsonObject json = QJsonDocument::fromJson(zipMembers(path).first().second).object();
        QCOMPARE(json.value("future").toObject().value("speed").toInt(), 3);
        QCOMPARE(json.value("rating").toArray().size(), 2);
        QCOMPARE(json.value("name").toString(), QStringLiteral("New"));
        QCOMPARE(json.value("flags").toInt(), 2);
    }

    void saveCreatesNewFile()
    {
        CScene scene;
        scene.m_name = QStringLiteral("Fresh");
        const QString path = m_dir->filePath(QStringLiteral("fresh.vxc"));
        QVERIFY(scene.Save(path, false));
        CScene reloaded;
        QVERIFY(reloaded.Load(path, false));
        QCOMPARE(reloaded.GetName(), QStringLiteral("Fresh"));
        // With no file to carry members over from, the new archive holds scene.json alone.
        QCOMPARE(zipMembers(path).size(), 1);
    }

    void failedLoadKeepsScene_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("folder") << "folder";
        QTest::newRow("pipe (never waited for)") << "pipe";
        QTest::newRow("not a ZIP") << "text";
        QTest::newRow("truncated ZIP") << "truncated";
        QTest::newRow("no scene.json") << "no-json";
        QTest::newRow("scene.json is an array") << "array";
        QTest::newRow("scene.json is not JSON") << "garbage";
        QTest::newRow("Scene.JSON in other case") << "case";
    }
    void failedLoadKeepsScene()
    {
        QFETCH(QString, kind);
        const QString good = m_dir->filePath(QStringLiteral("good.vxc"));
        QVERIFY(SceneFactory::write(good, fullRecipe()));
        const QString bad = m_dir->filePath(QStringLiteral("bad.vxc"));
        QVERIFY(makeBadScene(kind, bad));

        CScene scene;
        // A good scene is loaded first, so that a failed load has state it could wrongly
        // overwrite, the file path included.
        QVERIFY(scene.Load(good, false));
        const QStringList before = metadata(scene);
        QVERIFY(!scene.Load(bad, true));
        QCOMPARE(metadata(scene), before);
        QCOMPARE(scene.GetFile(), good);
    }

    // Saving over a file that is not a readable scene would drop whatever it holds: refused.
    void saveRefusesToReplaceNonScene_data() { failedLoadKeepsScene_data(); }
    void saveRefusesToReplaceNonScene()
    {
        QFETCH(QString, kind);
        if (kind == QLatin1String("missing"))
            QSKIP("a missing file is simply created");
        const QString bad = m_dir->filePath(QStringLiteral("bad.vxc"));
        QVERIFY(makeBadScene(kind, bad));
        // Folders and pipes have no file content to compare; they are not read, since opening a
        // pipe with no writer would block.
        const QByteArray before = QFileInfo(bad).isFile() ? fileContent(bad) : QByteArray();
        CScene scene;
        scene.m_name = QStringLiteral("Overwriter");
        QVERIFY(!scene.Save(bad, false));
        QCOMPARE(QFileInfo(bad).isFile() ? fileContent(bad) : QByteArray(), before);
    }

    // A member that cannot be carried over (encrypted, password unknown) must not be dropped.
    void saveRefusesWhenMemberCannotBeKept()
    {
        const QString path = m_dir->filePath(QStringLiteral("locked.vxc"));
        QVERIFY(SceneFactory::write(path, fullRecipe()));
        {
            QuaZip zip(path);
            QVERIFY(zip.open(QuaZip::mdAdd));
            QuaZipFile member(&zip);
            // The member is encrypted with a password the scene never has, so a save cannot copy
            // its data.
            QVERIFY(member.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("secret.bin")), "password"));
            member.write("only with the password");
            member.close();
        }
        const QByteArray before = fileContent(path);
        CScene scene;
        QVERIFY(scene.Load(path, true)); // the metadata is readable
        scene.m_name = QStringLiteral("Renamed");
        QVERIFY(!scene.Save(path, false));
        QCOMPARE(fileContent(path), before);
    }

    // Names written by tools that store them in code page 437 (no UTF-8 flag), or holding
    // control characters, come back byte for byte after a tag edit, each with its own flag:
    // decoded and re-encoded, different names collapsed into one U+FFFD spelling.
    void memberNamesKeptByteForByte()
    {
        // Each name is written with exactly the bytes and the UTF-8 flag given here, so nothing is
        // decoded on the way in.
        const QList<QPair<QByteArray, quint16>> names = {
            {"Caf\x82.frag", 0},   // code page 437: e acute
            {"Caf\x83.frag", 0},   // a circumflex; as UTF-8 both read "Caf\uFFFD.frag"
            {"\x8Erger.glsl", 0},  // A umlaut
            {"na\x8Bve.png", 0},   // i diaeresis
            {"Caf\xC3\xA9.txt", CraftedZip::Utf8Flag},
            {"na\xC3\xAFve.txt", 0}, // UTF-8 bytes without the flag
            {"bell\x07 esc\x1B[31m tab\t newline\n.txt", 0},
            {"\xFF\xFE flagged but not UTF-8", CraftedZip::Utf8Flag},
        };
        CraftedZip zip;
        zip.add("scene.json", kSceneJsonBytes);
        for (int i = 0; i < names.size(); ++i)
            zip.add(names.at(i).first, noiseBytes(100 + i, quint32(i)), names.at(i).second);
        const QString path = m_dir->filePath(QStringLiteral("cp437.vxc"));
        QVERIFY(zip.write(path));
        QList<QPair<QByteArray, QByteArray>> before = storedMembers(path);
        QCOMPARE(before.size(), names.size() + 1);

        CScene scene;
        QVERIFY(scene.Load(path, true));
        scene.m_tags.append(QStringLiteral("Edited"));
        // On failure the message shows the scene's own reason.
        QVERIFY2(scene.Save(path, false), qPrintable(scene.GetSaveError()));

        QList<QPair<QByteArray, QByteArray>> after = storedMembers(path);
        QCOMPARE(after.size(), before.size());
        before.removeFirst();
        after.removeFirst();
        // Each member must match in name bytes, UTF-8 flag, time stamp, attributes, host system
        // and content.
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(after.at(i), before.at(i));
        CScene reloaded;
        QVERIFY(reloaded.Load(path, false));
        // The crafted scene.json had the single tag "Calm", so the edit adds exactly one.
        QCOMPARE(reloaded.GetTags(), (QStringList{QStringLiteral("Calm"), QStringLiteral("Edited")}));
    }

    // Archives a save cannot copy faithfully or within the size of the file are refused
    // before anything is written: the file stays as it was, no temporary is left, and
    // the reason says why.
    void saveRefusesCraftedArchives_data()
    {
        QTest::addColumn<QString>("kind");
        // "loads" tells whether Load succeeds; the archive with too many members cannot be loaded,
        // but a save over it must still be refused.
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QString>("reason");
        QTest::newRow("many entries share one member's data") << "shared" << true << "more data than the file holds";
        QTest::newRow("one entry overlaps another") << "overlap" << true << "overlap each other";
        QTest::newRow("NUL byte in a member name") << "nul" << true << "NUL byte";
        QTest::newRow("more members than the cap") << "many" << false << "more than 10000 members";
    }
    void saveRefusesCraftedArchives()
    {
        QFETCH(QString, kind);
        QFETCH(bool, loads);
        QFETCH(QString, reason);
        CraftedZip zip;
        zip.add("scene.json", kSceneJsonBytes);
        if (kind == QLatin1String("shared")) {
            // 200 entries for 256 KiB: a 51 MiB copy of a file of 257 KiB.
            const int big = zip.add("content/big.bin", noiseBytes(256 * 1024));
            for (int i = 0; i < 200; ++i)
                zip.addAlias(big, "content/" + QByteArray::number(100 + i) + ".bin"); // same length as big.bin
        } else if (kind == QLatin1String("overlap")) {
            zip.add("content/large.bin", noiseBytes(8192));
            // again.txt points at small.txt's data, so two entries claim the same bytes.
            const int small = zip.add("content/small.txt", "ten bytes!");
            zip.addAlias(small, "content/again.txt");
        } else if (kind == QLatin1String("nul")) {
            // The explicit length 7 keeps the NUL byte and the bytes after it inside the name.
            zip.add(QByteArray("a\0b.txt", 7), "content");
        } else {
            // MaxMembers members plus scene.json is one more than the cap.
            for (int i = 0; i < CZipMember::MaxMembers; ++i)
                zip.add("m" + QByteArray::number(i), "x");
        }
        const QString path = m_dir->filePath(QStringLiteral("crafted.vxc"));
        QVERIFY(zip.write(path));
        const QByteArray before = fileContent(path);

        CScene scene;
        QCOMPARE(scene.Load(path, true), loads);
        scene.m_name = QStringLiteral("Changed");
        QVERIFY(!scene.Save(path, false));
        QVERIFY2(scene.GetSaveError().contains(reason), qPrintable(scene.GetSaveError()));
        // No byte of the file may change, even when the refusal comes after the archive has been
        // read.
        QVERIFY(fileContent(path) == before);
        // The scene file must be the only file in the folder, so no temporary is left behind.
        QCOMPARE(folderEntries(m_dir->path()), QStringList{QStringLiteral("crafted.vxc")});
    }

    // The member cap counts the archive's members, scene.json included: an archive with
    // exactly that many is read and saved whole.
    void memberCapIsInclusive()
    {
        CraftedZip zip;
        zip.add("scene.json", kSceneJsonBytes);
        // scene.json plus MaxMembers - 1 members makes exactly the cap.
        for (int i = 1; i < CZipMember::MaxMembers; ++i)
            zip.add("m" + QByteArray::number(i), QByteArray::number(i));
        const QString path = m_dir->filePath(QStringLiteral("full.vxc"));
        QVERIFY(zip.write(path));
        CScene scene;
        QVERIFY(scene.Load(path, true));
        scene.m_tags.append(QStringLiteral("Edited"));
        QVERIFY2(scene.Save(path, false), qPrintable(scene.GetSaveError()));
        const auto members = zipMembers(path);
        QCOMPARE(members.size(), int(CZipMember::MaxMembers));
        // The last member's content is its index, so with the cap of 10000 from the refusal reason
        // above, it reads "9999"; this shows that none were dropped and that the order held.
        QCOMPARE(members.last().second, QByteArray::number(int(CZipMember::MaxMembers) - 1));
    }

    void saveIntoFolderThatIsAFile()
    {
        const QString blocker = m_dir->filePath(QStringLiteral("plain.txt"));
        QVERIFY(writeFile(blocker, "not a folder"));
        CScene scene;
        QVERIFY(!scene.Save(blocker + QStringLiteral("/x.vxc"), false));
        // The parent of x.vxc is a regular file, so the save must fail and leave that file
        // untouched.
        QCOMPARE(fileContent(blocker), QByteArray("not a folder"));
    }

    // A write that fails half-way (here: the file size limit) leaves the old file whole.
    void failedWriteKeepsOldFile()
    {
        SceneRecipe recipe = fullRecipe();
        recipe.extraMembers.insert(QStringLiteral("blob.bin"), noiseBytes(256 * 1024));
        const QString path = m_dir->filePath(QStringLiteral("limited.vxc"));
        QVERIFY(SceneFactory::write(path, recipe));
        const QByteArray before = fileContent(path);
        CScene scene;
        QVERIFY(scene.Load(path, false));
        scene.m_name = QStringLiteral("Changed");
        {
            // The 256 KiB blob cannot be written under a 64 KiB limit, so the save fails partway
            // through its write.
            FileSizeLimit limit(64 * 1024);
            QVERIFY(!scene.Save(path, false));
        }
        QVERIFY(!scene.GetSaveError().isEmpty()); // a reason for the message the user sees
        QCOMPARE(fileContent(path), before);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary left behind
    }

    void licenseUrl_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("url");
        // Every CC kind is checked in both versions, 3.0 and 4.0, and each maps to its own path
        // below this base.
        const QString base = QStringLiteral("https://creativecommons.org/licenses/");
        QTest::newRow("BY 4.0") << "CC BY 4.0" << base + "by/4.0/";
        QTest::newRow("BY 3.0") << "CC BY 3.0" << base + "by/3.0/";
        QTest::newRow("BY-SA") << "CC BY-SA 4.0" << base + "by-sa/4.0/";
        QTest::newRow("BY-ND") << "CC BY-ND 3.0" << base + "by-nd/3.0/";
        QTest::newRow("BY-NC") << "CC BY-NC 4.0" << base + "by-nc/4.0/";
        QTest::newRow("BY-NC-SA") << "CC BY-NC-SA 3.0" << base + "by-nc-sa/3.0/";
        QTest::newRow("BY-NC-ND") << "CC BY-NC-ND 4.0" << base + "by-nc-nd/4.0/";
        // Letter case and surrounding or repeated spaces do not matter.
        QTest::newRow("lower case, extra spaces") << " cc  by-nc 4.0 " << base + "by-nc/4.0/";
        QTest::newRow("CC0") << "CC0" << "https://creativecommons.org/publicdomain/zero/1.0/";
        QTest::newRow("CC0 1.0") << "CC0 1.0" << "https://creativecommons.org/publicdomain/zero/1.0/";
        // Anything other than a known kind followed by a known version, with nothing after it,
        // maps to an empty string.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("unknown version") << "CC BY 2.0" << "";
        QTest::newRow("no version") << "CC BY" << "";
        QTest::newRow("unknown kind") << "CC BY-XX 4.0" << "";
        QTest::newRow("other licence") << "MIT" << "";
        QTest::newRow("trailing words") << "CC BY 4.0 extra" << "";
    }
    void licenseUrl()
    {
        QFETCH(QString, type);
        QFETCH(QString, url);
        QCOMPARE(CScene::GetLicenseUrl(type), url);
    }

    void generatedThumbnailIsJpeg()
    {
        SceneRecipe recipe = fullRecipe();
        // Setting thumbnailSize makes the factory add a thumbnail.
        recipe.thumbnailSize = QSize(320, 180);
        const QString path = m_dir->filePath(QStringLiteral("thumb.vxc"));
        QVERIFY(SceneFactory::write(path, recipe));
        const auto members = zipMembers(path);
        // The thumbnail is the second member, right after scene.json.
        QCOMPARE(members.at(1).first, QStringLiteral("thumbnail.jpg"));
        QImage image;
        QVERIFY(image.loadFromData(members.at(1).second, "JPG"));
        QCOMPARE(image.size(), QSize(320, 180));
        // Encoding again with the same size, colour and name gives identical bytes, so the
        // thumbnail is deterministic.
        QCOMPARE(SceneFactory::thumbnailJpeg(QSize(320, 180), recipe.color, recipe.name), members.at(1).second);
    }

private:
    // Builds the bad file at path for one failedLoadKeepsScene_data kind. It first removes any
    // file or folder already there, then writes the bad layout, and returns whether that worked.
    // The "missing" kind leaves nothing behind.
    bool makeBadScene(const QString &kind, const QString &path)
    {
        QFile::remove(path);
        QDir(path).removeRecursively();
        SceneRecipe recipe = fullRecipe();
        if (kind == QLatin1String("missing"))
            return true;
        if (kind == QLatin1String("folder"))
            return QDir().mkpath(path);
        if (kind == QLatin1String("pipe"))
            return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        if (kind == QLatin1String("text"))
            return writeFile(path, "just some text, not an archive");
        if (kind == QLatin1String("truncated")) {
            recipe.extraMembers.insert(QStringLiteral("blob.bin"), noiseBytes(20000));
            if (!SceneFactory::write(path, recipe))
                return false;
            // Keeping only the first 12000 bytes of a file over 20000 bytes cuts off the central
            // directory at the end of the ZIP.
            return writeFile(path, fileContent(path).left(12000));
        }
        if (kind == QLatin1String("no-json"))
            recipe.extraMembers.insert(QStringLiteral("readme.txt"), "content without metadata");
        if (kind == QLatin1String("array"))
            recipe.extraMembers.insert(QStringLiteral("scene.json"), "[1, 2, 3]");
        if (kind == QLatin1String("garbage"))
            recipe.extraMembers.insert(QStringLiteral("scene.json"), "{\"name\": \"unterminated");
        if (kind == QLatin1String("case"))
            recipe.extraMembers.insert(QStringLiteral("Scene.JSON"), "{\"name\":\"x\"}");
        if (!SceneFactory::write(path, recipe))
            return false;
        // The factory still wrote scene.json; removing it leaves no member with that exact name,
        // and for "case" only Scene.JSON remains.
        if (kind == QLatin1String("no-json") || kind == QLatin1String("case"))
            return removeSceneJson(path);
        return true;
    }

    // Rebuilds the archive at path without its scene.json member.
    static bool removeSceneJson(const QString &path)
    {
        // All members are read into memory before the file is deleted and created anew.
        const auto members = zipMembers(path);
        QFile::remove(path);
        QuaZip zip(path);
        if (!zip.open(QuaZip::mdCreate))
            return false;
        for (const auto &member : members) {
            if (member.first == QLatin1String("scene.json"))
                continue;
            QuaZipFile file(&zip);
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(member.first)))
                return false;
            file.write(member.second);
            file.close();
        }
        zip.close();
        // The result shows whether closing, which writes the central directory, succeeded.
        return zip.getZipError() == ZIP_OK;
    }

    // Owned through unique_ptr so that init() can swap in a new folder for each test.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(TestScene)
#include "tst_scene.moc"
