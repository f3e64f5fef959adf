// Scene preview in the player, built once per program: the Studio passes "-s" for the
// screen, the Configuration program "-f" and saves its configuration first; both pass
// "-v" for VR and show a post-processing scene over the special background scene.
#include "tests/playlists/PlaylistFixture.h"

#include "studio/CScenePreview.h"
#ifdef VELMOR_STUDIO
#include "studio/CMainViewModel.h"
#endif

#include <QtTest>

// Checks which player command line a scene preview produces, and whether the configuration file
// exists afterwards, in whichever of the two programs the file is built for. initTestCase
// initialises the application once and registers one scene per combination of type flags. init
// then installs the player from installFakePlayer and deletes the trace and configuration files,
// so each case sees only its own starts. previewScene goes through the main view model in the
// Studio build and calls CScenePreview directly otherwise. preview reads the first traced start to
// compare its arguments and working directory; with no scene, nothing may start and nothing may be
// saved.
class TestScenePreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void preview_data();
    void preview();
    void nothingWithoutAScene_data();
    void nothingWithoutAScene();

private:
    // Starts a preview the way the program's main view model does.
    void previewScene(CSceneViewModel *scene, bool vr);

    std::unique_ptr<PlaylistFixture> m_fixture;
    QHash<QString, CSceneViewModel *> m_scenes;
};

void TestScenePreview::initTestCase()
{
    m_fixture = std::make_unique<PlaylistFixture>();
    // The case stops at once if the application object cannot be initialised, before any scene is
    // added.
    QVERIFY(gApp->Init());
    // One scene per key, each with its type flags; the two combined entries let the data rows
    // check which type bit a scene with two bits is previewed by.
    const struct { const char *key; int flags; } scenes[] = {
        {"Background", CScene::FlagBackground},
        {"Foreground", CScene::FlagForeground},
        {"Postprocessing", CScene::FlagPostprocessing},
        {"Transition", CScene::FlagTransition},
        {"Standalone", 0},
        {"BackgroundAndPostprocessing", CScene::FlagBackground | CScene::FlagPostprocessing},
        {"ForegroundAndPostprocessing", CScene::FlagForeground | CScene::FlagPostprocessing},
    };
    // Each scene file is named after its key plus .vxc, and m_scenes maps the key to its view
    // model so data rows can name scenes by key.
    for (const auto &s : scenes)
        m_scenes.insert(s.key, m_fixture->addScene(QString(s.key) + ".vxc", QString(), s.flags));
}

void TestScenePreview::init()
{
    m_fixture->installation.installFakePlayer();
    // Deleting the trace leaves playerStarts holding only this case's starts; deleting the
    // configuration file lets preview and nothingWithoutAScene tell whether the preview saved it.
    QFile::remove(m_fixture->installation.root() + "/player-trace.jsonl");
    QFile::remove(gApp->m_cfgFilePath);
}

void TestScenePreview::previewScene(CSceneViewModel *scene, bool vr)
{
#ifdef VELMOR_STUDIO
    // A fresh main view model for each call; the scene becomes its active scene so the preview
    // commands act on it, including a null scene.
    CMainViewModel main;
    main.setActiveScene(scene);
    if (vr)
        main.previewSelectedSceneVR();
    else
        main.previewSelectedScene();
#else
    if (vr)
        CScenePreview::showInVr(scene);
    else
        CScenePreview::showOnScreen(scene);
#endif
}

void TestScenePreview::preview_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<bool>("vr");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("specialBackground");
#ifdef VELMOR_STUDIO
    const QString screen = "-s";
#else
    const QString screen = "-f";
#endif
    QTest::newRow("background") << "Background" << false << screen << false;
    QTest::newRow("foreground") << "Foreground" << false << screen << false;
    // Only a scene whose type is post-processing alone gets the special background put before it;
    // the VR row below checks the same in VR.
    QTest::newRow("post-processing") << "Postprocessing" << false << screen << true;
    QTest::newRow("transition") << "Transition" << false << screen << false;
    QTest::newRow("standalone") << "Standalone" << false << screen << false;
    // The first set type bit decides.
    QTest::newRow("background and post-processing") << "BackgroundAndPostprocessing" << false << screen << false;
    QTest::newRow("foreground and post-processing") << "ForegroundAndPostprocessing" << false << screen << false;
    QTest::newRow("vr, foreground") << "Foreground" << true << "-v" << false;
    QTest::newRow("vr, post-processing") << "Postprocessing" << true << "-v" << true;
}

void TestScenePreview::preview()
{
    QFETCH(QString, scene);
    QFETCH(bool, vr);
    QFETCH(QString, flag);
    QFETCH(bool, specialBackground);
    CSceneViewModel *model = m_scenes.value(scene);
    // With the special background, the argument is the background's path in [apppath] form, two
    // semicolons, then the scene's own path.
    const QString argument = specialBackground
        ? "[apppath]scenes/special/PostprocessingBackground.vxc;;" + model->filepath()
        : model->filepath();

    previewScene(model, vr);

    // QTRY_COMPARE polls until the trace shows a start, and exactly one is allowed.
    QTRY_COMPARE(m_fixture->installation.playerStarts().size(), 1);
    const QJsonObject start = m_fixture->installation.playerStarts().first();
    QCOMPARE(start.value("args").toVariant().toStringList(), QStringList({flag, "--scene", argument}));
    // Comparing QDir values rather than strings lets a trailing slash in appPath still match the
    // traced working directory.
    QCOMPARE(QDir(start.value("cwd").toString()), QDir(m_fixture->installation.appPath()));
#ifdef VELMOR_CONFIG
    QVERIFY2(QFile::exists(gApp->m_cfgFilePath), "the configuration is saved before the player starts");
#else
    QVERIFY2(!QFile::exists(gApp->m_cfgFilePath), "the Studio does not save its configuration for a preview");
#endif
}

void TestScenePreview::nothingWithoutAScene_data()
{
    QTest::addColumn<bool>("vr");
    QTest::newRow("screen") << false;
    QTest::newRow("vr") << true;
}

void TestScenePreview::nothingWithoutAScene()
{
    QFETCH(bool, vr);
    // A null scene takes the same path as a real one; in the Studio build it becomes the active
    // scene.
    previewScene(nullptr, vr);
    QTest::qWait(300); // a detached start would have traced by now
    QVERIFY(m_fixture->installation.playerStarts().isEmpty());
    // Nor is the configuration saved, not even in the Configuration build, where a real preview
    // saves it first.
    QVERIFY(!QFile::exists(gApp->m_cfgFilePath));
}

QTEST_MAIN(TestScenePreview)
#include "tst_scenepreview.moc"
