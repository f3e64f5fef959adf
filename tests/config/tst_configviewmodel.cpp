// The configuration view model beyond its settings: when the configuration file is
// written, the start-up hand-over, the playlist signals it passes on and its tag list.
#include "catalogue/CSceneViewModel.h"
#include "catalogue/CTagViewModel.h"
#include "config/CConfigViewModel.h"
#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "models/QObjectListModel.h"
#include "playlists/CPlaylistViewModel.h"
#include "shell/CLog.h"
#include "shell/CatalogueLoader.h"
#include "tests/support/TestInstallation.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Each test gets a fresh CConfigViewModel: initTestCase builds one installation and one
// application for the whole run, init loads a new model before every test, and cleanup deletes it.
// Tests share the global gApp and its configuration, which init resets.
class TestConfigViewModel : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole run; the four scenes written into it in initTestCase are the catalogue
    // every test loads.
    std::unique_ptr<TestInstallation> m_inst;
    // Owned here and lent to gApp by raw pointer, so it stays alive as long as the test object.
    std::unique_ptr<CLog> m_log;
    // Created by init and deleted by cleanup, so it is null between tests.
    CConfigViewModel *m_model = nullptr;

    // Tests check whether this file exists to tell whether the model wrote the configuration
    // during the test.
    QString configFile() const { return gApp->m_cfgFilePath; }
    // A file that is missing or unreadable gives an empty object, so value() is undefined and
    // toInt() gives 0.
    QJsonObject savedConfig() const
    {
        QFile file(configFile());
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }
    // The row indexes the unfiltered catalogue, so a search does not move the scenes the tests
    // pick.
    CSceneViewModel *sceneAt(int row) const
    {
        return qobject_cast<CSceneViewModel *>(m_model->allScenes()->at(row));
    }

private Q_SLOTS:
    // The scene files are written before gApp->Init() and the fake player is installed after it,
    // so the application starts with a filled user folder.
    void initTestCase()
    {
        m_inst = std::make_unique<TestInstallation>();
        QVERIFY(m_inst->isValid());
        // Scenes 0 to 2 get FlagBackground and scene 3 gets FlagPostprocessing; all four carry the
        // tag "calm".
        for (int i = 0; i < 4; ++i) {
            SceneRecipe recipe;
            recipe.name = QStringLiteral("Scene %1").arg(i);
            recipe.flags = i == 3 ? CScene::FlagPostprocessing : CScene::FlagBackground;
            recipe.tags = QStringList{QStringLiteral("calm")};
            recipe.thumbnailSize = QSize();
            m_inst->writeScene(QStringLiteral("[userpath]scenes/%1.vxc").arg(i), recipe);
        }
        m_log = std::make_unique<CLog>();
        // gApp is global; init and the tests reach the configuration through gApp->m_cfg.
        gApp = new CAppTypeQt(m_log.get(), QStringLiteral("logconfig.txt"));
        QVERIFY(gApp->Init());
        m_inst->installFakePlayer();
    }

    // A catalogue as start-up builds it, with the playlists "A" and "B" and no
    // configuration file yet.
    void init()
    {
        // Removing and recreating the folder leaves exactly the playlists A and B, whatever an
        // earlier test added or renamed.
        QDir(m_inst->userPath() + QStringLiteral("playlists")).removeRecursively();
        QDir().mkpath(m_inst->userPath() + QStringLiteral("playlists"));
        // save(true) must succeed, or later expectations about two playlists would fail for the
        // wrong reason.
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("B")})
            QVERIFY(CPlaylistViewModel(CPlaylistViewModel::playlistPath(name), name).save(true));
        // With the file gone, its existence later in a test proves the model wrote it in that
        // test.
        QFile::remove(configFile());
        *gApp->m_cfg = CCfg();
        // Naming B makes B the active playlist that startupHandOver expects.
        gApp->m_cfg->playlistToRun = CPlaylistViewModel::playlistPath(QStringLiteral("B"));
        m_model = new CConfigViewModel;
        CatalogueLoader::load(m_model);
    }

    void cleanup()
    {
        // Deleting here releases the model loaded by init before the next init replaces the
        // pointer.
        delete m_model;
        m_model = nullptr;
    }

    void startupHandOver()
    {
        QCOMPARE(m_model->allScenes()->count(), 4);
        // The filtered list is a proxy over the full scene list.
        QCOMPARE(m_model->filteredScenes()->sourceModel(), m_model->allScenes());
        QCOMPARE(m_model->playlists().size(), 2);
        QVERIFY(m_model->activePlaylist());
        QCOMPARE(m_model->activePlaylist()->name(), QStringLiteral("B"));
        // Loading sets no active scene; only setActiveScene does.
        QVERIFY(!m_model->activeScene());
        // 4 scenes: "Selected" (6) and "NotSelected" (5) lead the list sorted by score.
        QVERIFY(m_model->tags().size() > 2);
        QCOMPARE(m_model->tags().at(0)->name(), QStringLiteral("Selected"));
        QCOMPARE(m_model->tags().at(0)->score(), 6.0f);
        QCOMPARE(m_model->tags().at(1)->name(), QStringLiteral("NotSelected"));
    }

    // The playlist to run names no playlist exactly: none becomes active.
    void noActivePlaylistOnInexactPath()
    {
        // "b" differs from "B" only in case, and no playlist becomes active: the comparison is
        // exact.
        gApp->m_cfg->playlistToRun = CPlaylistViewModel::playlistPath(QStringLiteral("b"));
        CConfigViewModel model;
        CatalogueLoader::load(&model);
        QVERIFY(!model.activePlaylist());
    }

    // Settings and playlist edits change memory only; the file waits for the hooks, a
    // preview or viewPlaylist.
    void editsDoNotWriteConfiguration()
    {
        const QMetaObject *meta = m_model->metaObject();
        // Starting at propertyOffset covers only CConfigViewModel's own properties, not those
        // inherited from QObject such as objectName.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            QMetaProperty property = meta->property(i);
            // Read-only and pointer-typed properties are skipped; they are lists and objects, not
            // settings.
            if (!property.isWritable() || property.userType() == QMetaType::QObjectStar
                || QByteArray(property.typeName()).endsWith('*'))
                continue;
            const QVariant value = property.read(m_model);
            QVariant changed;
            switch (property.userType()) {
            // Each case yields a value that differs from the current one, for example an Int of 5
            // becomes 12, so the setter has to emit its notify signal.
            case QMetaType::Bool: changed = !value.toBool(); break;
            case QMetaType::Int: changed = value.toInt() + 7; break;
            case QMetaType::Float: changed = value.toFloat() + 7.0f; break;
            case QMetaType::QString: changed = value.toString() + QStringLiteral("x"); break;
            // An unhandled type fails the test instead of leaving a new property untested.
            default: QFAIL(property.name());
            }
            QSignalSpy spy(m_model, property.notifySignal());
            QVERIFY(property.write(m_model, changed));
            // Exactly one notification per write, checked per property by name.
            QVERIFY2(spy.count() == 1, property.name());
        }
        // These playlist edits all run after the settings loop, and still no file may appear.
        m_model->addPlaylist(QStringLiteral("C"));
        m_model->setActivePlaylist(m_model->playlists().first());
        m_model->selectAllScenes();
        m_model->deletePlaylist(QStringLiteral("C"));
        QVERIFY(!QFileInfo::exists(configFile()));
    }

    // The player reads the configuration file, so it is written just before each start.
    void viewPlaylistWritesConfiguration()
    {
        // 33.0f is stored in JSON and read back with toInt() as 33.
        m_model->setMinSceneTime(33.0f);
        m_model->viewPlaylist(QStringLiteral("A"), QStringLiteral("f"));
        // The file is already written when viewPlaylist returns, before the player start is seen.
        QCOMPARE(savedConfig().value(QStringLiteral("minSceneTime")).toInt(), 33);
        // The start is polled because it is only recorded once the fake player has run.
        QTRY_COMPARE(m_inst->playerStarts().size(), 1);

        // A playlist without a file starts nothing and saves nothing.
        QFile::remove(configFile());
        // No file named "Nothing" exists, so neither a start nor a save follows.
        m_model->viewPlaylist(QStringLiteral("Nothing"), QStringLiteral("f"));
        QVERIFY(!QFileInfo::exists(configFile()));
    }

    // What the window says the player runs, and what Play then starts: any playlist
    // file, not only those of the list (a first run's is the installation's own).
    void playlistToRunShown_data()
    {
        QTest::addColumn<QString>("path"); // written as the playlist to run; tokens resolved
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("played"); // the player's playlist argument, "" for no start
        QTest::newRow("one of the list") << "[userpath]playlists/A.vxp" << "user" << "A" << "[userpath]playlists/A.vxp";
        QTest::newRow("the installation's") << "[apppath]playlists/Default.vxp" << "installed" << "Default"
                                            << "[apppath]playlists/Default.vxp";
        QTest::newRow("another folder's") << "other/Mine.vxp" << "other" << "Mine" << "other/Mine.vxp";
        QTest::newRow("a missing file") << "[apppath]playlists/Gone.vxp" << "missing" << "Gone" << "";
        // A folder is not a playlist file: the origin is "missing" and the name is its last path
        // part, "playlists".
        QTest::newRow("a folder") << "[userpath]playlists" << "missing" << "playlists" << "";
        QTest::newRow("none") << "" << "none" << "" << "";
    }

    void playlistToRunShown()
    {
        QFETCH(QString, path);
        QFETCH(QString, origin);
        QFETCH(QString, name);
        QFETCH(QString, played);
        // Default.vxp and Mine.vxp are created in each row so that only the rows naming other
        // files are missing.
        QVERIFY(QDir().mkpath(m_inst->appPath() + "playlists") && QDir().mkpath(m_inst->root() + "/other"));
        for (const QString &file : {m_inst->appPath() + "playlists/Default.vxp", m_inst->root() + "/other/Mine.vxp"})
            QVERIFY(CPlaylistViewModel(file, QString()).save(true));
        // Paths under "other/" are taken relative to the installation root; the rest have their
        // [userpath] and [apppath] tokens resolved.
        const QString resolved = path.startsWith("other/") ? m_inst->root() + "/" + path : m_inst->resolve(path);
        QSignalSpy shown(m_model, &CConfigViewModel::playlistToRunShownChanged);
        m_model->setPlaylistToRun(resolved);
        // One playlistToRunShownChanged per setPlaylistToRun, whatever the origin.
        QCOMPARE(shown.count(), 1);
        QCOMPARE(m_model->playlistToRunOrigin(), origin);
        QCOMPARE(m_model->playlistToRunName(), name);

        const int before = m_inst->playerStarts().size();
        m_model->viewPlaylistToRun(QStringLiteral("f"));
        if (played.isEmpty()) {
            // A missing start cannot be polled, so a fixed 200 ms wait comes before the count is
            // checked.
            QTest::qWait(200);
            QCOMPARE(m_inst->playerStarts().size(), before);
            return;
        }
        QTRY_COMPARE(m_inst->playerStarts().size(), before + 1);
        // The player's scene argument is the full path, so "other/" paths are made absolute the
        // same way as above.
        const QString expected = played.startsWith("other/") ? m_inst->root() + "/" + played : played;
        QCOMPARE(m_inst->playerStarts().last().value("args").toVariant().toStringList(),
                 (QStringList{"-f", "--scene", expected}));
    }

    // A rename moves the playlist to run along without its own signal; the name shown follows.
    void playlistToRunShownFollowsRename()
    {
        QSignalSpy shown(m_model, &CConfigViewModel::playlistToRunShownChanged);
        // The last playlist is B, the one to run since init; renaming it must update the shown
        // name and emit once.
        m_model->playlists().last()->setName(QStringLiteral("Renamed"));
        QCOMPARE(m_model->playlistToRunName(), QStringLiteral("Renamed"));
        QCOMPARE(shown.count(), 1);
    }

    // A preview saves the configuration for the player first; without a scene nothing
    // happens at all.
    void preview_data()
    {
        QTest::addColumn<int>("row"); // of the active scene; -1 for none
        QTest::addColumn<bool>("vr");
        QTest::addColumn<QString>("mode");
        QTest::newRow("no scene on screen") << -1 << false << "";
        QTest::newRow("no scene in VR") << -1 << true << "";
        QTest::newRow("on screen") << 0 << false << "-f";
        QTest::newRow("in VR") << 0 << true << "-v";
    }

    void preview()
    {
        QFETCH(int, row);
        QFETCH(bool, vr);
        QFETCH(QString, mode);
        const int startsBefore = m_inst->playerStarts().size();
        // A negative row leaves no active scene, which the rows with the "" mode expect.
        CSceneViewModel *scene = row < 0 ? nullptr : sceneAt(row);
        m_model->setActiveScene(scene);
        m_model->setTransitionTime(9.25f);

        if (vr)
            m_model->previewSelectedSceneVR();
        else
            m_model->previewSelectedScene();

        if (!scene) {
            QTest::qWait(200);
            // With no scene, neither a start nor a configuration file may follow.
            QCOMPARE(m_inst->playerStarts().size(), startsBefore);
            QVERIFY(!QFileInfo::exists(configFile()));
            return;
        }
        // The file holds the new transition time before the start is checked, so the player reads
        // current settings.
        QCOMPARE(savedConfig().value(QStringLiteral("transitionTime")).toDouble(), 9.25);
        QTRY_COMPARE(m_inst->playerStarts().size(), startsBefore + 1);
        const QJsonObject start = m_inst->playerStarts().last();
        QCOMPARE(start.value(QStringLiteral("args")).toVariant().toStringList(),
                 (QStringList{mode, QStringLiteral("--scene"), scene->filepath()}));
    }

    // The playlist operations keep the playlist to run in step and say so on this object.
    void playlistSignalsPassedOn()
    {
        QSignalSpy toRun(m_model, &CConfigViewModel::playlistToRunChanged);
        QSignalSpy playlists(m_model, &CConfigViewModel::playlistsChanged);
        QSignalSpy active(m_model, &CConfigViewModel::activePlaylistChanged);

        // Adding C makes it both the playlist to run and the active one, with one signal of each
        // kind.
        m_model->addPlaylist(QStringLiteral("C"));
        QCOMPARE(m_model->playlistToRun(), CPlaylistViewModel::playlistPath(QStringLiteral("C")));
        QCOMPARE(m_model->activePlaylist()->name(), QStringLiteral("C"));
        QCOMPARE(toRun.count(), 1);
        QCOMPARE(playlists.count(), 1);
        QCOMPARE(active.count(), 1);

        m_model->deletePlaylist(QStringLiteral("C"));
        // After C is deleted the playlist to run falls back to the first playlist left, and each
        // signal has fired twice in all.
        QCOMPARE(m_model->playlistToRun(), m_model->playlists().first()->filepath());
        QCOMPARE(toRun.count(), 2);
        QCOMPARE(playlists.count(), 2);
        QCOMPARE(active.count(), 2);
    }

    // Choosing the playlist to run changes nothing else.
    void playlistToRunLeavesActivePlaylist()
    {
        CPlaylistViewModel *active = m_model->activePlaylist();
        QSignalSpy activeSpy(m_model, &CConfigViewModel::activePlaylistChanged);
        // Changing only the playlist to run must keep the active playlist pointer and emit no
        // activePlaylistChanged.
        m_model->setPlaylistToRun(CPlaylistViewModel::playlistPath(QStringLiteral("A")));
        QCOMPARE(m_model->activePlaylist(), active);
        QCOMPARE(activeSpy.count(), 0);
    }

    void scenesSelectedCountsWholeCatalogue()
    {
        // Scenes 0 and 3 are selected, then the search leaves only "Scene 1" visible, yet the
        // count stays 2: it covers the whole catalogue.
        sceneAt(0)->setSelected(true);
        sceneAt(3)->setSelected(true);
        m_model->searchScenes(QStringLiteral("Scene 1"));
        QCOMPARE(m_model->filteredScenes()->rowCount(), 1);
        QCOMPARE(m_model->scenesSelected(), 2);
        // Read through the meta-object, the property gives the same 2 as the getter.
        QCOMPARE(m_model->property("scenesSelected").toInt(), 2);
    }

    void activeScene()
    {
        QSignalSpy spy(m_model, &CConfigViewModel::activeSceneChanged);
        m_model->setActiveScene(sceneAt(1));
        // Setting the same scene again emits nothing, so with the later null there are two signals
        // in all.
        m_model->setActiveScene(sceneAt(1));
        QCOMPARE(m_model->activeScene(), sceneAt(1));
        m_model->setActiveScene(nullptr);
        QVERIFY(!m_model->activeScene());
        QCOMPARE(spy.count(), 2);
    }

    // QML can read and clear the lists; appending does nothing; nothing is deleted.
    void listProperties()
    {
        QSignalSpy tagsSpy(m_model, &CConfigViewModel::tagsChanged);
        QQmlListProperty<CTagViewModel> tags = m_model->qmlTags();
        const int count = m_model->tags().size();
        QCOMPARE(tags.count(&tags), count);
        QCOMPARE(tags.at(&tags, count - 1), m_model->tags().last());
        CTagViewModel extra;
        // Appending through the QML list is ignored, and the count stays as before.
        tags.append(&tags, &extra);
        QCOMPARE(tags.count(&tags), count);
        QPointer<CTagViewModel> first = m_model->tags().at(0);
        // Clearing empties the list without deleting its objects (the QPointer stays set) and
        // without tagsChanged.
        tags.clear(&tags);
        QCOMPARE(tags.count(&tags), 0);
        QVERIFY(first);
        QCOMPARE(tagsSpy.count(), 0);

        QSignalSpy playlistsSpy(m_model, &CConfigViewModel::playlistsChanged);
        QQmlListProperty<CPlaylistViewModel> playlists = m_model->qmlPlaylists();
        QCOMPARE(playlists.count(&playlists), 2);
        QCOMPARE(playlists.at(&playlists, 1), m_model->playlists().at(1));
        CPlaylistViewModel extraPlaylist;
        playlists.append(&playlists, &extraPlaylist);
        QCOMPARE(playlists.count(&playlists), 2);
        QPointer<CPlaylistViewModel> firstPlaylist = m_model->playlists().at(0);
        playlists.clear(&playlists);
        QCOMPARE(playlists.count(&playlists), 0);
        // Clearing the QML playlist list also empties the model's own playlists().
        QVERIFY(m_model->playlists().isEmpty());
        QVERIFY(firstPlaylist);
        QCOMPARE(playlistsSpy.count(), 0);
    }
};

// The test needs a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestConfigViewModel)
#include "tst_configviewmodel.moc"
