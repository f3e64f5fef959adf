/*
 * Runs the scene tool and the demo installation generator as separate processes through run(),
 * then loads what they wrote with CScene and CPlaylist and checks the contents. Each test gets a
 * fresh temporary folder from init() for its inputs and outputs. Scene archives are opened with
 * zipMembers() to compare members by index. The demo checks count what the installation holds
 * (types, hidden, undated and nested scenes, licences, playlists) and follow each playlist entry
 * back to a scene file under the scanned root.
 */
#include "engine/CPlaylist.h"
#include "engine/CScene.h"
#include "tests/engine/EngineTestHelpers.h"
#include "tools/fixtures/SceneFactory.h"

#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The scene tool and the demo installation generator, run as the build and users run them.
class TestTools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before every test function; reset destroys the previous QTemporaryDir,
    // which removes its folder.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    void sceneToolCreatesScene()
    {
        // The thumbnail bytes are kept so the archive's member can be compared with them byte for
        // byte.
        const QByteArray jpeg = SceneFactory::thumbnailJpeg(QSize(64, 36), Qt::red, QStringLiteral("given"));
        QVERIFY(writeFile(m_dir->filePath("given.jpg"), jpeg));
        QVERIFY(writeFile(m_dir->filePath("shader.frag"), "void main() {}"));
        const QString out = m_dir->filePath("made/Scene.vxc");
        QCOMPARE(run(kSceneTool, {"create", out, "--id", "x.1", "--name", "Made", "--author", "Me", "--description",
                                  "Desc", "--license", "CC BY 4.0", "--tag", "One", "--tag", "Two", "--type",
                                  "postprocessing", "--hidden", "--relicensing", "--created", "2016-12-26T10:00:01",
                                  "--thumbnail", m_dir->filePath("given.jpg"), "--member",
                                  "content/main.frag=" + m_dir->filePath("shader.frag")}),
                 0);
        CScene scene;
        QVERIFY(scene.Load(out, false));
        QCOMPARE(QStringList({scene.GetId(), scene.GetName(), scene.GetAuthor(), scene.GetDesc(), scene.GetLicenseType(),
                              scene.GetTags().join(',')}),
                 QStringList({"x.1", "Made", "Me", "Desc", "CC BY 4.0", "One,Two"}));
        // "--type postprocessing" and "--hidden" end up as two bits in m_flags; "--relicensing"
        // sets a separate field.
        QCOMPARE(scene.m_flags, CScene::FlagPostprocessing | CScene::FlagHidden);
        QVERIFY(scene.m_relicensing);
        QCOMPARE(scene.m_created.year, quint16(2016));
        // From "2016-12-26T10:00:01" the year is 2016 and the second is 1.
        QCOMPARE(scene.m_created.second, quint16(1));
        const auto members = zipMembers(out);
        // Index 0 is not compared here; the thumbnail follows at index 1 and the member given with
        // "--member" at index 2.
        QCOMPARE(members.size(), 3);
        QCOMPARE(members.at(1), qMakePair(QStringLiteral("thumbnail.jpg"), jpeg));
        QCOMPARE(members.at(2), qMakePair(QStringLiteral("content/main.frag"), QByteArray("void main() {}")));

        QString output;
        QCOMPARE(run(kSceneTool, {"info", out}, &output), 0);
        QVERIFY2(output.contains("name:        Made"), qPrintable(output));
        QVERIFY2(output.contains("type:        postprocessing (hidden)"), qPrintable(output));
        // The info output turns the "CC BY 4.0" licence type into its licence URL.
        QVERIFY2(output.contains("https://creativecommons.org/licenses/by/4.0/"), qPrintable(output));
    }

    void sceneToolRejectsBadInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        // The exit code tells the cases apart: 1 for thumbnail files that cannot be used, 2 for
        // malformed arguments.
        QTest::newRow("thumbnail not a JPEG") << QStringList{"--thumbnail", "NOTJPEG"} << 1;
        QTest::newRow("missing thumbnail") << QStringList{"--thumbnail", "/nonexistent.jpg"} << 1;
        QTest::newRow("unknown type") << QStringList{"--type", "sideways"} << 2;
        QTest::newRow("bad date") << QStringList{"--created", "yesterday"} << 2;
        QTest::newRow("bad member") << QStringList{"--member", "nofile"} << 2;
    }
    void sceneToolRejectsBadInput()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QVERIFY(writeFile(m_dir->filePath("not.jpg"), "plain text"));
        // "NOTJPEG" is replaced with the path of a plain-text file made in this test's folder.
        args.replaceInStrings("NOTJPEG", m_dir->filePath("not.jpg"));
        const QString out = m_dir->filePath("bad.vxc");
        QCOMPARE(run(kSceneTool, QStringList{"create", out} + args), exitCode);
        // Every rejection must leave no output file behind.
        QVERIFY(!QFileInfo::exists(out));
    }

    void sceneToolInfoEscapesControlCharacters()
    {
        SceneRecipe recipe;
        // The fields carry terminal escape sequences, a carriage return, BEL, the right-to-left
        // override U+202E and the C1 character U+009B; the archive is written with SceneFactory,
        // not the tool.
        recipe.name = QStringLiteral("Evil\x1b[2J");
        recipe.author = QStringLiteral("a\rb\u202e");
        recipe.description = QStringLiteral("first\nsecond\x07\x1b]0;title\x07");
        recipe.tags = QStringList{QStringLiteral("t\x9b"), QStringLiteral("fine")};
        recipe.extraMembers.insert(QStringLiteral("dir/\x1b[31mred\n.frag"), "x");
        const QString path = m_dir->filePath("evil.vxc");
        QVERIFY(SceneFactory::write(path, recipe));

        QString output;
        QCOMPARE(run(kSceneTool, {"info", path}, &output), 0);
        // Apart from newlines, no control or format character may reach the output.
        for (const QChar c : output)
            QVERIFY2(c == '\n' || (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format),
                     qPrintable(QStringLiteral("U+%1 in %2").arg(c.unicode(), 4, 16, QLatin1Char('0')).arg(output)));
        for (const char *shown : {"name:        Evil\\x1b[2J\n", "author:      a\\rb\\u202e\n",
                                  "description: first\n             second\\x07\\x1b]0;title\\x07\n",
                                  "tags:        t\\x9b, fine\n", "  dir/\\x1b[31mred\\n.frag\n"})
            QVERIFY2(output.contains(QString::fromUtf8(shown)), qPrintable(QString::fromUtf8(shown) + " not in " + output));
    }

    void sceneToolInfoOnNonScene()
    {
        QVERIFY(writeFile(m_dir->filePath("text.vxc"), "not a scene"));
        // A file that is not a scene archive gives exit code 1.
        QCOMPARE(run(kSceneTool, {"info", m_dir->filePath("text.vxc")}), 1);
    }

    // What the demo installation must show: every scene type, nested folders, hidden
    // scenes, an undated one, thumbnails, and playlists whose entries name its scenes.
    void demoInstallation()
    {
        QCOMPARE(run(kDemoData, {m_dir->path()}), 0);
        // The canonical path gives the root the same form as the iterator's paths, so the slash
        // counts below line up.
        const QString root = QFileInfo(m_dir->path()).canonicalFilePath();
        QStringList types;
        QStringList ids;
        int hidden = 0, undated = 0, nested = 0, scenes = 0;
        QSet<QString> licences;
        QDirIterator it(root + "/scenes", QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            CScene scene;
            QVERIFY2(scene.Load(path, false), qPrintable(path));
            ++scenes;
            ids << scene.GetId();
            hidden += (scene.m_flags & CScene::FlagHidden) ? 1 : 0;
            undated += scene.m_created.year == 0 ? 1 : 0;
            // Under root + "/scenes", "a/b/x.vxc" has 4 more slashes than the root and counts as
            // nested, while "a/x.vxc" has 3 and does not.
            nested += path.count('/') - root.count('/') > 3 ? 1 : 0;
            licences << scene.GetLicenseType();
            QVERIFY2(!CScene::GetLicenseUrl(scene.GetLicenseType()).isEmpty(), qPrintable(path));
            const int f = scene.m_flags;
            // The first set bit of 1, 2, 4 and 8, checked in that order, names the type; with none
            // set it is "sa".
            types << ((f & 1) ? "bg" : (f & 2) ? "fg" : (f & 4) ? "pp" : (f & 8) ? "tr" : "sa");
            QImage thumbnail;
            // Index 1 is the thumbnail, as in sceneToolCreatesScene; for an archive with fewer
            // members value(1) gives empty data and loading fails.
            QVERIFY2(thumbnail.loadFromData(zipMembers(path).value(1).second, "JPG"), qPrintable(path));
        }
        QVERIFY(scenes >= 12);
        for (const char *type : {"bg", "fg", "pp", "tr", "sa"})
            QVERIFY2(types.contains(type), type);
        QVERIFY(hidden >= 1);
        // Exactly one scene has year 0.
        QCOMPARE(undated, 1);
        QVERIFY(nested >= 1);
        QVERIFY(licences.size() >= 5);
        QVERIFY(QFileInfo(root + "/scenes/special/PostprocessingBackground.vxc").isFile());

        int timelines = 0;
        const QStringList playlists = QDir(root + "/playlists").entryList({"*.vxp"}, QDir::Files);
        QVERIFY(playlists.size() >= 2);
        for (const QString &name : playlists) {
            CPlaylist playlist;
            QVERIFY2(playlist.Load(root + "/playlists/" + name), qPrintable(name));
            QVERIFY(playlist.totalScenes() > 0);
            timelines += playlist.m_timeline ? 1 : 0;
            // Entries from all five lists of every playlist are checked against the scenes found
            // above.
            for (auto *list : {&playlist.m_transition, &playlist.m_standalone, &playlist.m_background,
                               &playlist.m_foreground, &playlist.m_postprocessing}) {
                for (const CPlaylistEntry *entry : *list)
                    checkEntry(root, *entry, ids, playlist.m_timeline);
            }
        }
        QCOMPARE(timelines, 1);
        // The player runs the installation's Default playlist until the user picks another.
        CPlaylist defaultPlaylist;
        QVERIFY(defaultPlaylist.Load(root + "/playlists/Default.vxp"));
        // Default holds every scene that is not hidden: 14 scenes with 2 hidden means 12 entries.
        QCOMPARE(defaultPlaylist.totalScenes(), scenes - hidden);
    }

    // An install step writes the playlists alone into a staging folder; they name the
    // scenes by "[apppath]" paths, which hold wherever the installation lives.
    void demoPlaylistsForAnotherFolder()
    {
        // The staging folder differs from the path given to "--playlists-for", so the playlists
        // must not name either folder.
        const QString staging = m_dir->filePath("staging/lib/velmor");
        QCOMPARE(run(kDemoData, {"--playlists-for", "/opt/velmor-test/lib/velmor", staging}), 0);
        // Only playlists are written; no scenes folder appears.
        QVERIFY(!QFileInfo::exists(staging + "/scenes"));
        CPlaylist showreel;
        QVERIFY(showreel.Load(staging + "/playlists/Showreel.vxp"));
        int layered = 0;
        for (const CPlaylistEntry *entry : qAsConst(showreel.m_standalone)) {
            if (!entry->layered)
                continue;
            ++layered;
            // Empty fields are skipped because a layered entry may leave some of its fields empty.
            for (const QString &field : entry->file.split(';', Qt::SkipEmptyParts))
                QVERIFY2(field.startsWith("[apppath]scenes/"), qPrintable(field));
        }
        QVERIFY(layered > 0);
        QVERIFY(QFileInfo(staging + "/playlists/Default.vxp").isFile());
    }

private:
    static void checkEntry(const QString &root, const CPlaylistEntry &entry, const QStringList &ids, bool timeline)
    {
        // Layered entries belong only to timeline playlists, need a positive duration and hold
        // exactly three ";"-separated fields.
        if (entry.layered) {
            QVERIFY(timeline);
            QVERIFY(entry.duration > 0);
            const QStringList fields = entry.file.split(';');
            QCOMPARE(fields.size(), 3);
            for (const QString &field : fields)
                QVERIFY2(field.isEmpty() || (field.startsWith("[apppath]scenes/") && QFileInfo(root + "/" + field.mid(9)).isFile()),
                         qPrintable(field));
            return;
        }
        // A plain entry must name an id seen in the scene scan and a file under the installation's
        // scenes folder.
        QVERIFY2(ids.contains(entry.id), qPrintable(entry.id));
        QVERIFY2(entry.file.startsWith("[apppath]scenes/"), qPrintable(entry.file));
        QVERIFY2(QFileInfo(root + "/" + entry.file.mid(9)).isFile(), qPrintable(entry.file));
    }

    // Returns the child's exit code, or -1 when it does not finish within 30 seconds or crashes;
    // stdout is read only when output is given, stderr never.
    static int run(const QString &program, const QStringList &args, QString *output = nullptr)
    {
        QProcess process;
        process.start(program, args);
        if (!process.waitForFinished(30000))
            return -1;
        if (output)
            *output = QString::fromUtf8(process.readAllStandardOutput());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // The tool paths come from macros supplied by the build.
    const QString kSceneTool = QStringLiteral(VELMOR_SCENE_TOOL);
    const QString kDemoData = QStringLiteral(VELMOR_DEMODATA_TOOL);
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(TestTools)
#include "tst_tools.moc"
