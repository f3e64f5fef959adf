// Bulk selection of the scenes shown by the filtered view, the count of selected scenes,
// and how the active playlist's count follows.
#include "catalogue/CSceneViewModel.h"
#include "catalogue/CScenesFilterViewModel.h"
#include "config/CConfigViewModel.h"
#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "models/QObjectListModel.h"
#include "playlists/CPlaylistViewModel.h"
#include "shell/CLog.h"
#include "shell/CatalogueLoader.h"
#include "tests/support/TestInstallation.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Scene ids run from "scene-0" to "scene-39".
constexpr int kScenes = 40;
// Scenes 5, 17 and 30 are the only ones whose name holds "Aurora".
const QList<int> kAuroras{5, 17, 30};

QString sceneName(int i)
{
    // Rows search both "aurora" and "Aurora" and expect these same three scenes in either case.
    return kAuroras.contains(i) ? QStringLiteral("Aurora %1").arg(i) : QStringLiteral("Scene %1").arg(i);
}

} // namespace

class TestBulkSelection : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestInstallation> m_inst;
    std::unique_ptr<CLog> m_log;
    CConfigViewModel *m_model = nullptr;   // a fresh catalogue for every test
    QList<CSceneViewModel *> m_scenes;     // by scene number
    std::vector<std::unique_ptr<QSignalSpy>> m_selectedSpies; // by scene number

    // Test data carries the operation as an int, and run casts it back.
    enum Operation { Select, Deselect, Toggle };

    void run(Operation operation)
    {
        switch (operation) {
        case Select: m_model->selectAllScenes(); break;
        case Deselect: m_model->deselectAllScenes(); break;
        case Toggle: m_model->toggleAllScenes(); break;
        }
    }
    // Scene numbers come out in ascending order, which lets them be compared with the sorted lists
    // in the data rows.
    QList<int> selected() const
    {
        QList<int> numbers;
        for (int i = 0; i < m_scenes.size(); ++i) {
            if (m_scenes.at(i)->selected())
                numbers << i;
        }
        return numbers;
    }
    void select(const QList<int> &numbers)
    {
        for (int i : numbers)
            m_scenes.at(i)->setSelected(true);
    }
    // How often each scene emitted selectedChanged since the spies were reset.
    QList<int> changed(int times = 1) const
    {
        QList<int> numbers;
        for (int i = 0; i < kScenes; ++i) {
            if (m_selectedSpies.at(i)->count() == times)
                numbers << i;
        }
        return numbers;
    }
    // Used together with changed(), this total proves that the expected scenes emitted the signal
    // and that no other scene did.
    int changedAtAll() const
    {
        int total = 0;
        for (const auto &spy : m_selectedSpies)
            total += spy->count();
        return total;
    }
    void resetSpies()
    {
        for (const auto &spy : m_selectedSpies)
            spy->clear();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_inst = std::make_unique<TestInstallation>();
        QVERIFY(m_inst->isValid());
        for (int i = 0; i < kScenes; ++i) {
            SceneRecipe recipe;
            recipe.name = sceneName(i);
            recipe.id = QStringLiteral("scene-%1").arg(i);
            recipe.thumbnailSize = QSize();
            // Numbers are padded to two digits, so scene 7 is written to
            // "[userpath]scenes/07.vxc".
            QVERIFY(!m_inst->writeScene(QStringLiteral("[userpath]scenes/%1.vxc").arg(i, 2, 10, QLatin1Char('0')), recipe).isEmpty());
        }
        m_log = std::make_unique<CLog>();
        gApp = new CAppTypeQt(m_log.get(), QStringLiteral("logconfig.txt"));
        QVERIFY(gApp->Init());
    }

    // The catalogue as the program builds it, with the playlist "Mix" to run and active.
    void init()
    {
        QDir().mkpath(m_inst->userPath() + QStringLiteral("playlists"));
        // Removing the file before saving gives each test an empty "Mix" playlist.
        QFile::remove(m_inst->userPath() + QStringLiteral("playlists/Mix.vxp"));
        gApp->m_cfg->playlistToRun = CPlaylistViewModel::playlistPath(QStringLiteral("Mix"));
        CPlaylistViewModel mix(gApp->m_cfg->playlistToRun, QStringLiteral("Mix"));
        QVERIFY(mix.save(true));

        m_model = new CConfigViewModel;
        // The loader must make the playlist named by playlistToRun the active one, which the next
        // line checks.
        CatalogueLoader::load(m_model);
        QVERIFY(m_model->activePlaylist());
        QCOMPARE(m_model->allScenes()->count(), kScenes);

        m_scenes.clear();
        for (int i = 0; i < kScenes; ++i)
            m_scenes << nullptr;
        for (int row = 0; row < kScenes; ++row) {
            auto *scene = qobject_cast<CSceneViewModel *>(m_model->allScenes()->at(row));
            // mid(6) drops "scene-", so "scene-17" is stored at index 17, and the loader's row
            // order does not matter.
            m_scenes[scene->id().mid(6).toInt()] = scene;
        }
        m_selectedSpies.clear();
        // Spies are built in scene-number order, so m_selectedSpies[i] watches m_scenes[i], as
        // changed() assumes.
        for (CSceneViewModel *scene : qAsConst(m_scenes))
            m_selectedSpies.push_back(std::make_unique<QSignalSpy>(scene, &CSceneViewModel::selectedChanged));
    }

    // The catalogue objects live as long as the program; a test leaves them behind.
    void cleanup()
    {
        m_model->setActivePlaylist(nullptr);
        delete m_model;
        m_model = nullptr;
    }

    // Each operation reaches exactly the scenes the view shows.
    void operation_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<QList<int>>("signalled");

        // Scene 0 is selected but not shown, so it stays selected and stays silent, and only the
        // three shown scenes change.
        QTest::newRow("select 3 of 40 shown") << int(Select) << "aurora"
            << QList<int>{0} << QList<int>{0, 5, 17, 30} << kAuroras;
        // Scene 5 is already selected and emits nothing, and scene 39 is hidden, so only 17 and 30
        // signal.
        QTest::newRow("select, some shown already selected") << int(Select) << "aurora"
            << QList<int>{5, 39} << QList<int>{5, 17, 30, 39} << QList<int>{17, 30};
        QTest::newRow("deselect shown only") << int(Deselect) << "aurora"
            << QList<int>{0, 5, 17} << QList<int>{0} << QList<int>{5, 17};
        // Hidden scene 0 keeps its flag, 5 goes off, and 17 and 30 come on, so all three shown
        // scenes signal.
        QTest::newRow("toggle shown only") << int(Toggle) << "aurora"
            << QList<int>{0, 5} << QList<int>{0, 17, 30} << kAuroras;
        QTest::newRow("search shows nothing") << int(Select) << "no such scene"
            << QList<int>{1} << QList<int>{1} << QList<int>();
        QList<int> all;
        for (int i = 0; i < kScenes; ++i)
            all << i;
        QTest::newRow("select all, no search") << int(Select) << ""
            << QList<int>{3} << all << all.mid(0, 3) + all.mid(4);
        QTest::newRow("deselect all, no search") << int(Deselect) << ""
            << QList<int>{3, 20} << QList<int>() << QList<int>{3, 20};
    }

    void operation()
    {
        QFETCH(int, operation);
        QFETCH(QString, search);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(QList<int>, signalled);
        m_model->searchScenes(search);
        select(before);
        // select() sets the flags directly, so the count is recomputed before the operation runs,
        // to match `before`.
        m_model->updateScenesSelected();
        CPlaylistViewModel *playlist = m_model->activePlaylist();
        QSignalSpy countSpy(playlist, &CPlaylistViewModel::scenesSelectedChanged);
        // Clearing the spies here makes them count only what the operation emits.
        resetSpies();

        run(Operation(operation));

        QCOMPARE(selected(), after);
        QCOMPARE(changed(), signalled);
        QCOMPARE(changedAtAll(), signalled.size());
        // The counts cover the whole catalogue, shown or not.
        QCOMPARE(m_model->scenesSelected(), after.size());
        QCOMPARE(playlist->scenesSelected(), after.size());
        // The playlist signals once if its total changes and not at all otherwise. For example,
        // the "search shows nothing" row keeps one selected scene and expects 0.
        QCOMPARE(countSpy.count(), after.size() == before.size() ? 0 : 1);
    }

    // Without an active playlist the flags mean nothing, so nothing changes.
    void nothingWithoutActivePlaylist_data()
    {
        QTest::addColumn<int>("operation");
        QTest::newRow("select") << int(Select);
        QTest::newRow("deselect") << int(Deselect);
        QTest::newRow("toggle") << int(Toggle);
    }

    void nothingWithoutActivePlaylist()
    {
        QFETCH(int, operation);
        m_model->setActivePlaylist(nullptr);
        // These flags are set after the playlist is cleared, so the operation has nothing to work
        // with.
        select({2, 17});
        resetSpies();

        run(Operation(operation));

        QCOMPARE(selected(), (QList<int>{2, 17}));
        QCOMPARE(changedAtAll(), 0);
    }

    // Every visible scene is selected: nothing is emitted and the count stays.
    void selectWhenAllShownSelected()
    {
        m_model->searchScenes(QStringLiteral("Aurora"));
        select(kAuroras);
        m_model->updateScenesSelected();
        // The recount after setting the flags directly shows the three shown scenes as selected.
        QCOMPARE(m_model->activePlaylist()->scenesSelected(), 3);
        QSignalSpy countSpy(m_model->activePlaylist(), &CPlaylistViewModel::scenesSelectedChanged);
        resetSpies();

        m_model->selectAllScenes();

        QCOMPARE(changedAtAll(), 0);
        QCOMPARE(countSpy.count(), 0);
        QCOMPARE(m_model->activePlaylist()->scenesSelected(), 3);
    }

    // Toggling twice restores every flag and signals twice for each shown scene.
    void toggleTwice()
    {
        m_model->searchScenes(QStringLiteral("Aurora"));
        select({0, 17});
        resetSpies();

        m_model->toggleAllScenes();
        m_model->toggleAllScenes();

        QCOMPARE(selected(), (QList<int>{0, 17}));
        QCOMPARE(changed(2), kAuroras);
        // Three shown scenes times two toggles gives 6, so no hidden scene emitted.
        QCOMPARE(changedAtAll(), 6);
    }

    // The view is not re-run: under "NotSelected" the scenes just selected stay shown
    // until the filter runs again.
    void viewNotRerun()
    {
        // "NotSelected" hides selected scenes once the filter runs, and invalidate runs it, which
        // leaves 38 rows.
        m_model->selectTag(QStringLiteral("NotSelected"), true);
        select({1, 2});
        m_model->filteredScenes()->invalidate();
        QCOMPARE(m_model->filteredScenes()->rowCount(), kScenes - 2);

        m_model->selectAllScenes();

        QCOMPARE(selected().size(), kScenes);
        // Selecting did not re-run the filter, so the 38 rows are still listed even though all 40
        // scenes are now selected.
        QCOMPARE(m_model->filteredScenes()->rowCount(), kScenes - 2);
        m_model->filteredScenes()->invalidate();
        // Running the filter again hides every scene, because all of them are selected.
        QCOMPARE(m_model->filteredScenes()->rowCount(), 0);
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestBulkSelection)
#include "tst_bulkselection.moc"
