/*
 * Tests for CCfg, the JSON configuration: saving and loading back, defaults for a missing file or
 * for keys with the wrong type, clamping of numbers outside the float range, and failures that
 * leave both the object and the file on disk unchanged. The merge tests show how Save and
 * AdoptChangesOnDisk share one file between several CCfg objects. Save rereads the file and writes
 * only what its own object changed since it last loaded or saved, keeping unknown keys and others'
 * changes. AdoptChangesOnDisk takes from disk only the settings not changed locally. Each test
 * writes into a fresh temporary folder made by init.
 */
#include "engine/CCfg.h"
#include "tests/engine/EngineTestHelpers.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <memory>

namespace {

// Settings are compared through ToJson, so a failing QCOMPARE names the key that differs; the
// tests treat equal objects as equal settings.
QJsonObject fields(const CCfg &cfg)
{
    return cfg.ToJson();
}

} // namespace

class TestCfg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir.reset(new QTemporaryDir); // a fresh folder for every test and row
        QVERIFY(m_dir->isValid());
    }

    void saveAndLoadRoundTrip()
    {
        // Every setting gets a non-default value, so a key that is not saved or not loaded shows
        // up as a difference in the comparison.
        CCfg cfg;
        cfg.playlistToRun = QStringLiteral("/home/u/.local/share/Velmor/playlists/Night.vxp");
        cfg.sendUsageStats = false;
        cfg.checkForNewVersion = false;
        cfg.randNextScene = false;
        cfg.layerScenesInVR = true;
        cfg.preferOpenVR = true;
        cfg.captureSound = false;
        cfg.captureRecordingDevice = true;
        cfg.enablePreloader = false;
        cfg.maxSoundCaptureSilence = 9;
        cfg.sceneChangeSilenceTime = 1.25f;
        cfg.sceneChangeSilenceCooldownTime = 7.5f;
        cfg.minSceneTime = 3;
        cfg.maxSceneTime = 120;
        cfg.transitionTime = 0.1f;
        cfg.transitionFromScale = 0.3f;
        cfg.transitionToScale = 1.7f;
        cfg.postProcessingProbability = 0.05f;
        cfg.renderTargetSizeX = 1280;
        cfg.renderTargetSizeY = 720;
        cfg.renderTargetSizeVR = 0.8f;
        cfg.ffmpegPath = QStringLiteral("/opt/ffmpeg/bin/ffmpeg");
        const QString path = m_dir->filePath(QStringLiteral("config.json"));
        QVERIFY(cfg.Save(path));

        CCfg loaded;
        QVERIFY(loaded.Load(path));
        QCOMPARE(fields(loaded), fields(cfg));
        // 0.1f has no exact binary form, so this exact comparison requires the float to survive
        // its trip through JSON unchanged.
        QCOMPARE(loaded.transitionTime, 0.1f);
        // renderTargetSizeX and renderTargetSizeY are doubles kept under the one JSON key
        // renderTargetSize as a two-item array, as the data rows of wrongTypeReadsDefault show.
        QCOMPARE(loaded.renderTargetSizeY, 720.0);
        // Rules out a round trip that passes only because both sides hold the defaults.
        QVERIFY(fields(loaded) != fields(CCfg()));
    }

    void missingFileGivesDefaults()
    {
        CCfg cfg;
        // A missing file counts as success and resets the object to defaults, so this 99 is
        // dropped.
        cfg.minSceneTime = 99;
        QVERIFY(cfg.Load(m_dir->filePath(QStringLiteral("none.json"))));
        QCOMPARE(fields(cfg), fields(CCfg()));
    }

    void wrongTypeReadsDefault_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("switch as text") << "captureSound" << QByteArray("\"false\"");
        QTest::newRow("switch as number") << "randNextScene" << QByteArray("0");
        QTest::newRow("whole number as text") << "minSceneTime" << QByteArray("\"3\"");
        // A fraction for a whole-number setting is not truncated: 12.5 gives the default, not 12.
        QTest::newRow("whole number as fraction") << "maxSceneTime" << QByteArray("12.5");
        QTest::newRow("fraction as bool") << "transitionTime" << QByteArray("true");
        QTest::newRow("text as number") << "ffmpegPath" << QByteArray("5");
        QTest::newRow("path as null") << "playlistToRun" << QByteArray("null");
        // renderTargetSize is read only as an array of exactly two numbers; a bare number, one
        // item or texts all give the default.
        QTest::newRow("size as number") << "renderTargetSize" << QByteArray("0.5");
        QTest::newRow("size with one item") << "renderTargetSize" << QByteArray("[0.5]");
        QTest::newRow("size with texts") << "renderTargetSize" << QByteArray("[\"a\", \"b\"]");
    }
    void wrongTypeReadsDefault()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        // Every other key holds a non-default value, which must still be read.
        CCfg changed;
        changed.captureSound = false;
        changed.randNextScene = false;
        changed.minSceneTime = 4;
        changed.maxSceneTime = 40;
        changed.transitionTime = 9.0f;
        changed.ffmpegPath = QStringLiteral("/usr/local/bin/ffmpeg");
        changed.playlistToRun = QStringLiteral("/p.vxp");
        changed.renderTargetSizeX = 0.25;
        changed.renderTargetSizeY = 0.25;
        QJsonObject json = changed.ToJson();
        // The key is removed from the object and its bad value is written as raw text right after
        // the opening brace. For example, minSceneTime with "3" gives {"minSceneTime": "3", ...}.
        // The added comma stays valid because the other keys always follow.
        json.remove(key);
        QByteArray text = QJsonDocument(json).toJson();
        text.insert(text.indexOf('{') + 1, "\"" + key.toUtf8() + "\": " + value + ",");
        const QString path = m_dir->filePath(QStringLiteral("config.json"));
        QVERIFY(writeFile(path, text));

        CCfg loaded;
        QVERIFY(loaded.Load(path));
        QJsonObject expected = changed.ToJson();
        // Only the broken key falls back to its default; all nine other changed settings must
        // still load.
        expected.insert(key, CCfg().ToJson().value(key));
        QCOMPARE(fields(loaded), expected);
    }

    void numberBeyondFloatRangeIsClamped_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<float>("expected");
        // 1e39 is beyond the largest float (about 3.4e38), so it must be clamped to that maximum
        // instead of becoming infinity; 3e38 is in range and stays as it is.
        QTest::newRow("too large") << "transitionTime" << QByteArray("1e39") << std::numeric_limits<float>::max();
        QTest::newRow("too small") << "transitionFromScale" << QByteArray("-1e39") << -std::numeric_limits<float>::max();
        QTest::newRow("largest double") << "sceneChangeSilenceTime" << QByteArray("1.7e308")
                                        << std::numeric_limits<float>::max();
        QTest::newRow("within range") << "transitionToScale" << QByteArray("3e38") << 3e38f;
    }
    void numberBeyondFloatRangeIsClamped()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        QFETCH(float, expected);
        const QString path = m_dir->filePath(QStringLiteral("config.json"));
        QVERIFY(writeFile(path, "{\"" + key.toUtf8() + "\": " + value + "}"));
        CCfg cfg;
        QVERIFY(cfg.Load(path));
        QCOMPARE(float(cfg.ToJson().value(key).toDouble()), expected);
        // Saved and read again, the value is still that number (infinity would come back as null).
        QVERIFY(cfg.Save(path));
        const QJsonValue saved = QJsonDocument::fromJson(fileContent(path)).object().value(key);
        // The value must be saved as a number, which rules out an infinity that JSON would turn
        // into null.
        QVERIFY(saved.isDouble());
        QCOMPARE(float(saved.toDouble()), expected);
    }

    void saveKeepsUnknownKeys()
    {
        const QString path = m_dir->filePath(QStringLiteral("config.json"));
        // CCfg has no pluginSettings setting; the save must still carry it over untouched.
        QVERIFY(writeFile(path, "{\"minSceneTime\": 8, \"pluginSettings\": {\"glow\": true}}"));
        CCfg cfg;
        QVERIFY(cfg.Load(path));
        QCOMPARE(cfg.minSceneTime, 8);
        cfg.minSceneTime = 10;
        QVERIFY(cfg.Save(path));
        const QJsonObject json = QJsonDocument::fromJson(fileContent(path)).object();
        QCOMPARE(json.value("pluginSettings").toObject().value("glow").toBool(), true);
        QCOMPARE(json.value("minSceneTime").toInt(), 10);
    }

    void failedLoadKeepsConfig_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: the path is a folder
        QTest::newRow("folder") << QByteArray();
        QTest::newRow("garbage") << QByteArray("\x01\x02garbage\xff");
        QTest::newRow("truncated") << QByteArray("{\"minSceneTime\": 8,");
        // Valid JSON that is not an object counts as a failed load, just like unreadable text.
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("number") << QByteArray("42");
    }
    void failedLoadKeepsConfig()
    {
        QFETCH(QByteArray, content);
        const QString path = m_dir->filePath(QStringLiteral("config.json"));
        // An empty row makes a folder at the path, so opening it as a file fails.
        if (content.isEmpty())
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(writeFile(path, content));
        CCfg cfg;
        cfg.minSceneTime = 77;
        cfg.ffmpegPath = QStringLiteral("/x/ffmpeg");
        const QJsonObject before = fields(cfg);
        // Unlike a missing file, a failed load keeps the current settings instead of resetting to
        // defaults.
        QVERIFY(!cfg.Load(path));
        QCOMPARE(fields(cfg), before);
        if (!content.isEmpty())
            QCOMPARE(fileContent(path), content);
    }

    void saveIntoFolderThatIsAFile()
    {
        const QString blocker = m_dir->filePath(QStringLiteral("plain.txt"));
        QVERIFY(writeFile(blocker, "not a folder"));
        CCfg cfg;
        // The parent of the target is a regular file, so the save fails and that file keeps its
        // content.
        QVERIFY(!cfg.Save(blocker + QStringLiteral("/config.json")));
        QCOMPARE(fileContent(blocker), QByteArray("not a folder"));
    }

    void failedWriteKeepsOldFile()
    {
        const QString path = m_dir->filePath(QStringLiteral("config.json"));
        CCfg cfg;
        QVERIFY(cfg.Save(path));
        const QByteArray before = fileContent(path);
        // The new content is more than twice the old file's size, so it cannot fit under a limit
        // of the old size plus 100 bytes.
        cfg.playlistToRun = QString(before.size() * 2, QLatin1Char('p'));
        {
            // The limit is lifted when the block ends, before the file is read back. The old
            // content must survive the failed write, so the save may not empty the file before the
            // new content is fully written.
            FileSizeLimit limit(quint64(before.size()) + 100);
            QVERIFY(!cfg.Save(path));
        }
        QCOMPARE(fileContent(path), before);
    }

    // Two programs share one configuration file: a save writes what its program changed onto
    // the file as it is then, and takes nothing else of its own over the other's values.
    void saveMergesOntoFileOnDisk_data()
    {
        QTest::addColumn<bool>("otherSavesFirst");
        QTest::newRow("the other program saved first") << true;
        QTest::newRow("this program saved first") << false;
    }
    void saveMergesOntoFileOnDisk()
    {
        QFETCH(bool, otherSavesFirst);
        const QString path = m_dir->filePath(QStringLiteral("config.json"));
        QVERIFY(writeFile(path, "{\"minSceneTime\": 8, \"ffmpegPath\": \"ffmpeg\"}"));
        // Both objects start from the same file and then change different settings.
        CCfg studio, config;
        QVERIFY(studio.Load(path));
        QVERIFY(config.Load(path));
        studio.ffmpegPath = QStringLiteral("/opt/ffmpeg");
        config.randNextScene = false;
        config.minSceneTime = 9;
        // The references swap the save order between the two rows without repeating the code.
        CCfg &first = otherSavesFirst ? config : studio;
        CCfg &second = otherSavesFirst ? studio : config;
        QVERIFY(first.Save(path));
        QVERIFY(second.Save(path));

        CCfg onDisk;
        QVERIFY(onDisk.Load(path));
        // Whatever the order, each object's own change reaches the disk: studio's ffmpegPath and
        // config's randNextScene and minSceneTime.
        QCOMPARE(onDisk.ffmpegPath, QStringLiteral("/opt/ffmpeg"));
        QCOMPARE(onDisk.randNextScene, false);
        QCOMPARE(onDisk.minSceneTime, 9);
        // A setting nobody changed is written too, with its value.
        QCOMPARE(QJsonDocument::fromJson(fileContent(path)).object().value("maxSceneTime").toInt(), 60);
    }

    // Both objects change the same setting; the one saved last, b with 30, is what a's reload
    // finds.
    void laterSaveOfTheSameSettingWins()
    {
        const QString path = m_dir->filePath(QStringLiteral("config.json"));
        CCfg a, b;
        QVERIFY(a.Load(path));
        QVERIFY(b.Load(path));
        a.minSceneTime = 20;
        b.minSceneTime = 30;
        QVERIFY(a.Save(path));
        QVERIFY(b.Save(path));
        QVERIFY(a.Load(path));
        QCOMPARE(a.minSceneTime, 30);
    }

    void savedSettingNoLongerCountsAsChanged()
    {
        const QString path = m_dir->filePath(QStringLiteral("config.json"));
        CCfg a, b;
        QVERIFY(a.Load(path));
        QVERIFY(b.Load(path));
        a.minSceneTime = 20;
        QVERIFY(a.Save(path));
        b.minSceneTime = 30;
        QVERIFY(b.Save(path));
        QVERIFY(a.Save(path)); // a's 20 is on disk already: b's newer 30 stays
        CCfg onDisk;
        QVERIFY(onDisk.Load(path));
        QCOMPARE(onDisk.minSceneTime, 30);
    }

    void keysAddedOnDiskSurviveSave()
    {
        const QString path = m_dir->filePath(QStringLiteral("config.json"));
        CCfg cfg;
        // Loading happens before the file exists; the file written next shows that Save reads the
        // disk at save time, not the state seen at load.
        QVERIFY(cfg.Load(path));
        QVERIFY(writeFile(path, "{\"pluginSettings\": 1}"));
        cfg.minSceneTime = 4;
        QVERIFY(cfg.Save(path));
        const QJsonObject json = QJsonDocument::fromJson(fileContent(path)).object();
        QCOMPARE(json.value("pluginSettings").toInt(), 1);
        QCOMPARE(json.value("minSceneTime").toInt(), 4);
    }

    void unreadableFileOnDiskIsReplacedWhole()
    {
        const QString path = m_dir->filePath(QStringLiteral("config.json"));
        CCfg cfg;
        QVERIFY(cfg.Load(path));
        cfg.minSceneTime = 4;
        // When the file on disk cannot be parsed, the save writes every setting of cfg instead of
        // merging.
        QVERIFY(writeFile(path, "{ not json"));
        QVERIFY(cfg.Save(path));
        CCfg onDisk;
        QVERIFY(onDisk.Load(path));
        QCOMPARE(onDisk.ToJson(), cfg.ToJson());
    }

    void adoptTakesOverOnlySettingsNotChangedHere()
    {
        const QString path = m_dir->filePath(QStringLiteral("config.json"));
        CCfg here, other;
        QVERIFY(here.Load(path));
        QVERIFY(other.Load(path));
        here.minSceneTime = 11;
        other.minSceneTime = 22;
        other.maxSceneTime = 99;
        other.renderTargetSizeX = 0.5;
        QVERIFY(other.Save(path));

        // Returns true because it took something over. maxSceneTime and renderTargetSizeX are
        // adopted, while minSceneTime stays 11 because it was changed here.
        QVERIFY(here.AdoptChangesOnDisk());
        QCOMPARE(here.maxSceneTime, 99);
        QCOMPARE(here.renderTargetSizeX, 0.5);
        QCOMPARE(here.minSceneTime, 11);
        // A second call finds nothing new on disk and returns false.
        QVERIFY(!here.AdoptChangesOnDisk()); // nothing new

        // The setting changed here is still written by the next save; the adopted ones
        // are not taken for changes of this program.
        QVERIFY(here.Save(path));
        // The next save by here still writes 11. here's 99 was adopted, not changed, so its second
        // save keeps other's newer 100.
        other.maxSceneTime = 100;
        QVERIFY(other.Save(path));
        QVERIFY(here.Save(path));
        CCfg onDisk;
        QVERIFY(onDisk.Load(path));
        QCOMPARE(onDisk.minSceneTime, 11);
        QCOMPARE(onDisk.maxSceneTime, 100);
    }

    void adoptWithoutReadableFileChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("garbage") << QByteArray("{ not json");
    }
    void adoptWithoutReadableFileChangesNothing()
    {
        QFETCH(QByteArray, content);
        const QString path = m_dir->filePath(QStringLiteral("config.json"));
        CCfg cfg;
        QVERIFY(cfg.Load(path));
        cfg.minSceneTime = 4;
        if (!content.isEmpty())
            QVERIFY(writeFile(path, content));
        const QJsonObject before = fields(cfg);
        // With no file or an unparsable file, adopting returns false and leaves every setting,
        // including the local 4, as it was.
        QVERIFY(!cfg.AdoptChangesOnDisk());
        QCOMPARE(fields(cfg), before);
    }

private:
    // Replaced in init, so each test and row writes config.json into its own empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestCfg)
#include "tst_cfg.moc"
