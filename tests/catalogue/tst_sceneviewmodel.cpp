/*
 * Checks the scene and tag view models against real scene archives written into a fresh test
 * installation for each test. Most tests write a scene with SceneFactory through writeScene, build
 * a CSceneViewModel on that path, then edit it with addTag, removeTag or setRelicensingPossible.
 * Results are judged against what the file holds afterwards, read back by a fresh CScene load in
 * sceneInFile or as raw bytes and members through SceneArchive. Failed edits are checked through
 * CUserNotices postings and unchanged file bytes. The tag tests cover change signals of the
 * writers, NaN scores, list-model role names and reserved words.
 */
#include "SceneArchive.h"

#include "catalogue/CSceneViewModel.h"
#include "catalogue/CTagViewModel.h"
#include "engine/CScene.h"
#include "models/QQmlObjectListModel.h"
#include "shell/CUserNotices.h"
#include "tests/support/TestInstallation.h"
#include "shell/CUserNotices.h"
#include "tools/fixtures/CraftedZip.h"
#include "tools/fixtures/SceneFactory.h"

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

#if defined(VELMOR_STUDIO)
// The expected license-image prefix depends on the build: with VELMOR_STUDIO defined it points one
// folder up, otherwise it is a plain relative folder. licenseImage_data prepends it to each
// non-empty expected image.
const QString kIconFolder = QStringLiteral("../icons/");
#else
const QString kIconFolder = QStringLiteral("icons/");
#endif

// Builds a minimal recipe whose id is the lower-cased name, so "Aurora" gets the id "aurora";
// tests set any further fields themselves.
SceneRecipe sceneNamed(const QString &name)
{
    SceneRecipe recipe;
    recipe.id = name.toLower();
    recipe.name = name;
    recipe.thumbnailSize = QSize(8, 8);
    return recipe;
}

// The scene as its file holds it now, read by a fresh engine scene.
CScene sceneInFile(const QString &path)
{
    CScene scene;
    // A failed load only warns, and the default-constructed scene is returned, so the test fails
    // at the next comparison rather than here.
    if (!scene.Load(path, true))
        qWarning("cannot load %s", qPrintable(path));
    return scene;
}

} // namespace

class TestSceneViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void readsSceneFile();
    void sceneType_data();
    void sceneType();
    void licenseImage_data();
    void licenseImage();
    void writersSignalOnlyChanges();
    void unloadableFileGivesDefaults();

    void addTagTwiceThenRemoveTagRemovesBoth();
    void writeBackKeepsOtherMembers();
    void writeBackStartsFromTheFile();
    void editKeepsUnloadableFile_data();
    void editKeepsUnloadableFile();
    void filepathChangeIsNoReload();
    void refusedWriteBackIsNoticed();

    void tagWritersSignalOnlyChanges_data();
    void tagWritersSignalOnlyChanges();
    void tagScoreNaNAlwaysChanges();
    void tagListRoles();
    void reservedWords_data();
    void reservedWords();

private:
    // Writes the recipe under userPath()/scenes/ and returns the path even when writing failed,
    // after a warning.
    QString writeScene(const QString &file, const SceneRecipe &recipe);

    std::unique_ptr<TestInstallation> m_install;
};

void TestSceneViewModel::init()
{
    // Each test gets its own installation, so no test sees files another test wrote or edited; a
    // QVERIFY failure here skips the test function.
    m_install = std::make_unique<TestInstallation>();
    QVERIFY(m_install->isValid());
}

void TestSceneViewModel::cleanup()
{
    // Releases the installation before the next init builds a new one.
    m_install.reset();
}

QString TestSceneViewModel::writeScene(const QString &file, const SceneRecipe &recipe)
{
    const QString path = m_install->userPath() + QStringLiteral("scenes/") + file;
    if (!SceneFactory::write(path, recipe))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

void TestSceneViewModel::readsSceneFile()
{
    SceneRecipe recipe = sceneNamed(QStringLiteral("Aurora"));
    recipe.id = QStringLiteral("{5a1c}");
    recipe.author = QStringLiteral("Ann Author");
    recipe.description = QStringLiteral("Northern lights");
    recipe.license = QStringLiteral("CC BY 4.0");
    recipe.tags = QStringList{QStringLiteral("Nature"), QStringLiteral("Calm")};
    recipe.relicensing = true;
    const QString path = writeScene(QStringLiteral("a.vxc"), recipe);

    // The second argument sets official; the last comparison below shows that the flag comes from
    // this argument and not from the file.
    CSceneViewModel scene(path, true);
    QCOMPARE(scene.name(), recipe.name);
    QCOMPARE(scene.id(), recipe.id);
    QCOMPARE(scene.author(), recipe.author);
    QCOMPARE(scene.description(), recipe.description);
    QCOMPARE(scene.tags(), recipe.tags);
    QCOMPARE(scene.relicensingPossible(), true);
    // Compared with the engine's own mapping rather than a literal, so the test follows whatever
    // URL CScene gives for the license.
    QCOMPARE(scene.licenseUrl(), CScene::GetLicenseUrl(recipe.license));
    QCOMPARE(scene.filepath(), path);
    QCOMPARE(scene.official(), true);
    QCOMPARE(scene.selected(), false);
    QVERIFY(!scene.parent());

    // QML binds by property name.
    QCOMPARE(scene.property("name").toString(), recipe.name);
    QCOMPARE(scene.property("tags").toStringList(), recipe.tags);
    QCOMPARE(scene.property("official").toBool(), true);
    QCOMPARE(CSceneViewModel(path, false).official(), false);
}

// The rows show the type being taken from the lowest of the four type bits 1, 2, 4 and 8, with
// other bits ignored. For example, 15 has bit 1 set and gives Background, and 2|8 gives
// Foreground. The index counts Standalone 0, Background 1, Foreground 2, Postprocessing 3 and
// Transition 4.
void TestSceneViewModel::sceneType_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("index");

    QTest::newRow("none") << 0 << "Standalone" << 0;
    QTest::newRow("background") << 1 << "Background" << 1;
    QTest::newRow("foreground") << 2 << "Foreground" << 2;
    QTest::newRow("postprocessing") << 4 << "Postprocessing" << 3;
    QTest::newRow("transition") << 8 << "Transition" << 4;
    QTest::newRow("foreground+transition") << (2 | 8) << "Foreground" << 2;
    QTest::newRow("postprocessing+transition") << (4 | 8) << "Postprocessing" << 3;
    QTest::newRow("all four") << 15 << "Background" << 1;
    QTest::newRow("hidden bit only") << 2048 << "Standalone" << 0;
    QTest::newRow("hidden+transition") << (2048 | 8) << "Transition" << 4;
    QTest::newRow("higher bits only") << (16 | 256) << "Standalone" << 0;
}

void TestSceneViewModel::sceneType()
{
    QFETCH(int, flags);
    QFETCH(QString, type);
    QFETCH(int, index);

    SceneRecipe recipe = sceneNamed(QStringLiteral("Typed"));
    recipe.flags = flags;
    // The scene is const, so both getters run on one unchanged load of the same flags.
    const CSceneViewModel scene(writeScene(QStringLiteral("typed.vxc"), recipe), false);
    QCOMPARE(scene.type(), type);
    QCOMPARE(scene.sceneTypeAsIndex(), index);
}

// Per the rows, the 4.0 and 3.0 versions map to an image name without a version, while 2.5 keeps
// its version in the name. An empty license gives an empty string with no folder prefix.
void TestSceneViewModel::licenseImage_data()
{
    QTest::addColumn<QString>("license");
    QTest::addColumn<QString>("image");

    QTest::newRow("CC BY 4.0") << "CC BY 4.0" << kIconFolder + "cc-by.png";
    QTest::newRow("CC BY-SA 3.0") << "CC BY-SA 3.0" << kIconFolder + "cc-by-sa.png";
    QTest::newRow("CC BY-NC-ND 4.0") << "CC BY-NC-ND 4.0" << kIconFolder + "cc-by-nc-nd.png";
    QTest::newRow("other version kept") << "CC BY 2.5" << kIconFolder + "cc-by-2.5.png";
    QTest::newRow("empty") << "" << "";
}

void TestSceneViewModel::licenseImage()
{
    QFETCH(QString, license);
    QFETCH(QString, image);

    SceneRecipe recipe = sceneNamed(QStringLiteral("Licensed"));
    recipe.license = license;
    const CSceneViewModel scene(writeScene(QStringLiteral("licensed.vxc"), recipe), true);
    QCOMPARE(scene.licenseImage(), image);
}

// The first pair of writes uses the current values (not selected, same path) and must stay silent.
// The second pair writes a new value twice and must emit exactly once per property.
void TestSceneViewModel::writersSignalOnlyChanges()
{
    const QString path = writeScene(QStringLiteral("a.vxc"), sceneNamed(QStringLiteral("A")));
    CSceneViewModel scene(path, false);
    QSignalSpy selectedSpy(&scene, &CSceneViewModel::selectedChanged);
    QSignalSpy filepathSpy(&scene, &CSceneViewModel::filepathChanged);

    scene.setSelected(false);
    scene.setFilepath(path);
    QCOMPARE(selectedSpy.count(), 0);
    QCOMPARE(filepathSpy.count(), 0);

    scene.setSelected(true);
    scene.setSelected(true);
    scene.setFilepath(path + QStringLiteral(".moved"));
    scene.setFilepath(path + QStringLiteral(".moved"));
    QCOMPARE(selectedSpy.count(), 1);
    QCOMPARE(filepathSpy.count(), 1);
    QCOMPARE(scene.selected(), true);
    QCOMPARE(scene.filepath(), path + QStringLiteral(".moved"));
}

void TestSceneViewModel::unloadableFileGivesDefaults()
{
    // Writes a file that is not an archive, so the constructor has to cope with a failed load.
    QVERIFY(QDir().mkpath(m_install->userPath() + QStringLiteral("scenes")));
    const QString path = m_install->userPath() + QStringLiteral("scenes/broken.vxc");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a zip archive");
    file.close();

    const CSceneViewModel scene(path, false);
    // A failed load still gives a usable object: empty fields, the Standalone type, no license
    // image, and the path it was given.
    QCOMPARE(scene.name(), QString());
    QCOMPARE(scene.tags(), QStringList());
    QCOMPARE(scene.type(), QStringLiteral("Standalone"));
    QCOMPARE(scene.licenseImage(), QString());
    QCOMPARE(scene.filepath(), path);
}

// addTag appends without removing duplicates, while removeTag drops every copy of the tag. Each
// call emits tagsChanged once and rewrites the file. Traced: Calm,Nature plus Calm twice gives
// Calm,Nature,Calm,Calm with 2 signals; removing Calm leaves Nature with 3 signals.
void TestSceneViewModel::addTagTwiceThenRemoveTagRemovesBoth()
{
    SceneRecipe recipe = sceneNamed(QStringLiteral("Tagged"));
    recipe.tags = QStringList{QStringLiteral("Calm"), QStringLiteral("Nature")};
    const QString path = writeScene(QStringLiteral("tagged.vxc"), recipe);
    CSceneViewModel scene(path, false);
    QSignalSpy tagsSpy(&scene, &CSceneViewModel::tagsChanged);

    scene.addTag(QStringLiteral("Calm"));
    scene.addTag(QStringLiteral("Calm"));
    const QStringList tripled{QStringLiteral("Calm"), QStringLiteral("Nature"),
                              QStringLiteral("Calm"), QStringLiteral("Calm")};
    QCOMPARE(scene.tags(), tripled);
    QCOMPARE(sceneInFile(path).m_tags, tripled);
    QCOMPARE(tagsSpy.count(), 2);

    scene.removeTag(QStringLiteral("Calm"));
    QCOMPARE(scene.tags(), QStringList{QStringLiteral("Nature")});
    QCOMPARE(sceneInFile(path).m_tags, QStringList{QStringLiteral("Nature")});
    QCOMPARE(tagsSpy.count(), 3);

    // Removing a tag the scene does not have still notifies and rewrites, changing nothing.
    scene.removeTag(QStringLiteral("Absent"));
    QCOMPARE(tagsSpy.count(), 4);
    QCOMPARE(sceneInFile(path).m_tags, QStringList{QStringLiteral("Nature")});
}

void TestSceneViewModel::writeBackKeepsOtherMembers()
{
    SceneRecipe recipe = sceneNamed(QStringLiteral("Content"));
    recipe.thumbnailSize = QSize(64, 36);
    QByteArray binary;
    // (i*131)%256 steps through all 256 byte values within the first 256 bytes, because 131 is
    // odd, so a lossy copy of any byte value would show.
    for (int i = 0; i < 5000; ++i)
        binary.append(char((i * 131) % 256));
    recipe.extraMembers.insert(QStringLiteral("shaders/main.glsl"), "void main() {}\n");
    recipe.extraMembers.insert(QStringLiteral("data.bin"), binary);
    const QString path = writeScene(QStringLiteral("content.vxc"), recipe);
    QMap<QString, QByteArray> before = SceneArchive::members(path);
    QVERIFY(before.contains(QStringLiteral("thumbnail.jpg")));
    QCOMPARE(before.value(QStringLiteral("data.bin")), binary);

    CSceneViewModel scene(path, false);
    scene.addTag(QStringLiteral("Edited"));
    scene.setRelicensingPossible(true);
    scene.removeTag(QStringLiteral("Edited"));

    QMap<QString, QByteArray> after = SceneArchive::members(path);
    // The edited scene.json must still be there. remove returns 1 only if it was present, and it
    // is then left out because it is the one member allowed to change.
    QVERIFY(after.remove(QStringLiteral("scene.json")) == 1);
    before.remove(QStringLiteral("scene.json"));
    // Three edits later, the archive has the same member names and the same bytes in every other
    // member, including the thumbnail and the binary data.
    QCOMPARE(after.keys(), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(sceneInFile(path).m_relicensing, true);
}

// The file is rewritten from a fresh load of the file, not from the in-memory scene, and
// setting the relicensing flag to the value it already has still notifies and rewrites.
void TestSceneViewModel::writeBackStartsFromTheFile()
{
    SceneRecipe recipe = sceneNamed(QStringLiteral("Shared"));
    recipe.relicensing = true;
    const QString path = writeScene(QStringLiteral("shared.vxc"), recipe);
    CSceneViewModel scene(path, false);

    // Another program changes the file after it was loaded here.
    recipe.relicensing = false;
    recipe.tags = QStringList{QStringLiteral("External")};
    QVERIFY(SceneFactory::write(path, recipe));

    QSignalSpy spy(&scene, &CSceneViewModel::relicensingPossibleChanged);
    scene.setRelicensingPossible(true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(scene.relicensingPossible(), true);
    // The in-memory tags keep what was loaded, while the file below keeps External: the rewrite
    // took its other fields from the file.
    QCOMPARE(scene.tags(), QStringList());

    const CScene file = sceneInFile(path);
    QCOMPARE(file.m_relicensing, true);
    QCOMPARE(file.m_tags, QStringList{QStringLiteral("External")});

    // Writing the value that is already held still emits and rewrites, so the count goes to 2.
    scene.setRelicensingPossible(true);
    QCOMPARE(spy.count(), 2);
}

// An edit whose fresh load of the file fails must not replace the file with a default
// scene; the user is told, once per edit, and the window goes back to what it showed.
void TestSceneViewModel::editKeepsUnloadableFile_data()
{
    // A null array marks the deleted case; the other rows are non-null content written in place of
    // the scene.
    QTest::addColumn<QByteArray>("replacement"); // null: the file is deleted

    QTest::newRow("deleted") << QByteArray();
    QTest::newRow("not an archive") << QByteArray("garbage, not a scene");
    QTest::newRow("truncated archive") << QByteArray("PK\x03\x04", 4);
}

void TestSceneViewModel::editKeepsUnloadableFile()
{
    QFETCH(QByteArray, replacement);

    SceneRecipe recipe = sceneNamed(QStringLiteral("Fragile"));
    recipe.tags = QStringList{QStringLiteral("Calm")};
    const QString path = writeScene(QStringLiteral("fragile.vxc"), recipe);
    CSceneViewModel scene(path, false);

    // Removing first gives the deleted row. For the other rows, the QFile goes out of scope at the
    // end of the block, so the bytes are flushed and closed before any edit reads the file.
    QVERIFY(QFile::remove(path));
    if (!replacement.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(replacement);
    }

    QSignalSpy tagsSpy(&scene, &CSceneViewModel::tagsChanged);
    QSignalSpy relicensingSpy(&scene, &CSceneViewModel::relicensingPossibleChanged);
    // CUserNotices is reached through instance(), so the spy is attached just before the edits and
    // counts only their notices.
    QSignalSpy notices(&CUserNotices::instance(), &CUserNotices::posted);
    scene.addTag(QStringLiteral("Added"));
    scene.removeTag(QStringLiteral("Calm"));
    scene.setRelicensingPossible(true);

    // Three edits fail: addTag and removeTag each signal for the edit and again for its undoing (4
    // tag signals), and setRelicensingPossible signals twice. The notices come to 3, one per edit.
    QCOMPARE(tagsSpy.count(), 4); // each edit, then its undoing
    QCOMPARE(relicensingSpy.count(), 2);
    QCOMPARE(scene.tags(), QStringList{QStringLiteral("Calm")});
    QCOMPARE(scene.relicensingPossible(), false);
    QCOMPARE(notices.count(), 3);
    for (const QList<QVariant> &notice : qAsConst(notices)) {
        QVERIFY2(notice.at(0).toString().startsWith(QStringLiteral("Could not save %1: ").arg(path)), qPrintable(notice.at(0).toString()));
        QCOMPARE(notice.at(1).toBool(), true);
    }
    // The file is neither recreated after deletion nor changed from the bytes written above.
    QCOMPARE(QFile::exists(path), !replacement.isNull());
    if (!replacement.isNull())
        QCOMPARE(SceneArchive::bytes(path), replacement);
}

// A scene whose entries all point at one member's data would grow to many times its size
// when copied: the edit is not written, and the user is told once why.
void TestSceneViewModel::refusedWriteBackIsNoticed()
{
    CraftedZip zip;
    zip.add("scene.json", "{\"name\":\"Crafted\",\"tags\":[\"Calm\"]}");
    const int big = zip.add("content/big.bin", QByteArray(64 * 1024, 'x'));
    // One 64 KiB member plus 100 aliases to its data gives 101 entries. Copied, they would come to
    // 101 * 65536 = 6,619,136 bytes from one stored copy.
    for (int i = 0; i < 100; ++i)
        zip.addAlias(big, "content/copy" + QByteArray::number(i) + ".bin");
    const QString path = m_install->userPath() + QStringLiteral("scenes/crafted.vxc");
    QVERIFY(QDir().mkpath(m_install->userPath() + QStringLiteral("scenes")));
    QVERIFY(zip.write(path));
    const QByteArray before = SceneArchive::bytes(path);

    CSceneViewModel scene(path, false);
    QSignalSpy notices(&CUserNotices::instance(), &CUserNotices::posted);
    scene.addTag(QStringLiteral("Added"));

    QCOMPARE(notices.count(), 1);
    const QString message = notices.first().at(0).toString();
    QVERIFY2(message.contains(path) && message.contains(QStringLiteral("more data than the file holds")),
             qPrintable(message));
    QCOMPARE(notices.first().at(1).toBool(), true);
    QVERIFY(SceneArchive::bytes(path) == before);
    // The listing includes hidden files, so a temporary file left over from the refused write
    // would also fail this comparison.
    QCOMPARE(QDir(m_install->userPath() + QStringLiteral("scenes")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("crafted.vxc")});
}

// setFilepath does not reload: the object keeps First's name and tags. The next edit loads the
// file at the new path, appends Added to that file's tags and writes it there, while the in-memory
// tags become One,Added and the first file stays byte-identical.
void TestSceneViewModel::filepathChangeIsNoReload()
{
    SceneRecipe first = sceneNamed(QStringLiteral("First"));
    first.tags = QStringList{QStringLiteral("One")};
    SceneRecipe second = sceneNamed(QStringLiteral("Second"));
    second.tags = QStringList{QStringLiteral("Two")};
    const QString firstPath = writeScene(QStringLiteral("first.vxc"), first);
    const QString secondPath = writeScene(QStringLiteral("second.vxc"), second);
    const QByteArray firstBytes = SceneArchive::bytes(firstPath);

    CSceneViewModel scene(firstPath, false);
    scene.setFilepath(secondPath);
    QCOMPARE(scene.name(), QStringLiteral("First"));
    QCOMPARE(scene.tags(), QStringList{QStringLiteral("One")});

    scene.addTag(QStringLiteral("Added"));
    QCOMPARE(scene.tags(), (QStringList{QStringLiteral("One"), QStringLiteral("Added")}));
    const CScene written = sceneInFile(secondPath);
    QCOMPARE(written.m_name, QStringLiteral("Second"));
    QCOMPARE(written.m_tags, (QStringList{QStringLiteral("Two"), QStringLiteral("Added")}));
    QCOMPARE(SceneArchive::bytes(firstPath), firstBytes);
}

void TestSceneViewModel::tagWritersSignalOnlyChanges_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("name") << QByteArray("name") << QVariant(QStringLiteral("Calm"));
    // A float value, so the comparison with the read-back property matches the score's type.
    QTest::newRow("score") << QByteArray("score") << QVariant(3.0f);
    QTest::newRow("selected") << QByteArray("selected") << QVariant(true);
}

void TestSceneViewModel::tagWritersSignalOnlyChanges()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);

    // A default tag starts with an empty name, a score of 0 and not selected, so each row's value
    // is a real change.
    CTagViewModel tag;
    QCOMPARE(tag.name(), QString());
    QCOMPARE(tag.score(), 0.0f);
    QCOMPARE(tag.selected(), false);
    const QMetaProperty meta = tag.metaObject()->property(tag.metaObject()->indexOfProperty(property));
    QVERIFY(meta.hasNotifySignal());
    QSignalSpy spy(&tag, meta.notifySignal());

    // Writing the current value back must stay silent; the new value written twice must emit
    // exactly once.
    QVERIFY(tag.setProperty(property, tag.property(property)));
    QCOMPARE(spy.count(), 0);
    QVERIFY(tag.setProperty(property, value));
    QVERIFY(tag.setProperty(property, value));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(tag.property(property), value);
}

void TestSceneViewModel::tagScoreNaNAlwaysChanges()
{
    CTagViewModel tag(QStringLiteral("Calm"), 2.0f);
    QCOMPARE(tag.selected(), false);
    QVERIFY(!tag.parent());
    QSignalSpy spy(&tag, &CTagViewModel::scoreChanged);
    // NaN never compares equal to itself, so each write counts as a change and emits: 2 writes
    // give 2 signals.
    tag.setScore(NAN);
    tag.setScore(NAN);
    QCOMPARE(spy.count(), 2);
    QVERIFY(std::isnan(tag.score()));
}

// The Studio's tag list generates its roles from the tag's properties in declaration order.
void TestSceneViewModel::tagListRoles()
{
    QQmlObjectListModel<CTagViewModel> model(nullptr, QByteArray("name"), QByteArray());
    // Custom roles start at Qt::UserRole (256): the object itself, then QObject's objectName, then
    // the tag's own name, score and selected properties.
    QHash<int, QByteArray> expected{
        {Qt::DisplayRole, "display"}, {256, "qtObject"}, {257, "objectName"},
        {258, "name"}, {259, "score"}, {260, "selected"},
    };
    QCOMPARE(model.roleNames(), expected);
}

void TestSceneViewModel::reservedWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("reserved");

    // The ten words the filter test also selects as tags. The other rows show that matching is
    // exact and case-sensitive: "user", a trailing blank and the empty string are not reserved.
    for (const char *word : {"Official", "User", "Selected", "NotSelected", "NoRelicensing",
                             "Background", "Foreground", "Postprocessing", "Transition",
                             "Standalone"})
        QTest::newRow(word) << QString::fromLatin1(word) << true;
    QTest::newRow("other case") << "user" << false;
    QTest::newRow("trailing blank") << "Official " << false;
    QTest::newRow("ordinary tag") << "Nature" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSceneViewModel::reservedWords()
{
    QFETCH(QString, word);
    QFETCH(bool, reserved);
    QCOMPARE(CTagViewModel::isReservedWord(word), reserved);
}

// QTEST_MAIN creates the application and runs each private slot between init and cleanup; the moc
// include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestSceneViewModel)
#include "tst_sceneviewmodel.moc"
