#include "catalogue/CCatalogueOperations.h"
#include "catalogue/CSceneViewModel.h"
#include "catalogue/CScenesFilterViewModel.h"
#include "catalogue/CTagViewModel.h"
#include "models/QObjectListModel.h"
#include "tools/fixtures/SceneFactory.h"

#include <QAbstractItemModelTester>
#include <QIdentityProxyModel>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The tester follows rows by their display value; the filter's is the row's position,
// which moves by design, so the tester sees each row's scene instead.
class SceneView : public QIdentityProxyModel
{
public:
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return qulonglong(reinterpret_cast<quintptr>(
                QIdentityProxyModel::data(index, QObjectListModel::ObjectRole).value<QObject *>()));
        return QIdentityProxyModel::data(index, role);
    }
};

const char *const kNames[] = {"Aurora", "Neon Wave", "Ocean", "Nebula", "Ember"};
const char *const kTags[] = {"Calm", "Fast"};
constexpr int kScenes = 200; // well beyond the rows a view shows

// What a view of the filter holds: one item per row, made when the row arrives and kept
// until it leaves. A reset or layout change makes every item anew, as Qt Quick views do.
class ViewItems : public QObject
{
public:
    explicit ViewItems(QAbstractItemModel *model)
        : m_model(model)
    {
        rebuild();
        connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
            for (int row = first; row <= last; ++row)
                items.insert(row, {sceneAt(row), ++m_made});
        });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
            items.erase(items.begin() + first, items.begin() + last + 1);
        });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { ++resets; rebuild(); });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { ++resets; rebuild(); });
    }

    struct Item
    {
        QObject *scene;
        int made; // which item this is: a new number whenever an item is made
    };
    QVector<Item> items;
    int resets = 0;

    QObject *sceneAt(int row) const
    {
        return m_model->index(row, 0).data(QObjectListModel::ObjectRole).value<QObject *>();
    }
    int rowOf(QObject *scene) const
    {
        for (int row = 0; row < items.size(); ++row) {
            if (items.at(row).scene == scene)
                return row;
        }
        return -1;
    }
    // Whether the items are the model's rows, in order.
    bool matchesModel() const
    {
        if (items.size() != m_model->rowCount())
            return false;
        for (int row = 0; row < items.size(); ++row) {
            if (items.at(row).scene != sceneAt(row))
                return false;
        }
        return true;
    }

private:
    void rebuild()
    {
        items.clear();
        for (int row = 0; row < m_model->rowCount(); ++row)
            items.append({sceneAt(row), ++m_made});
    }

    QAbstractItemModel *m_model;
    int m_made = 0;
};

} // namespace

// What a view of the filtered catalogue keeps while searches and tags re-run the filter:
// the items of the scenes it shows that still pass and its current item, over a catalogue
// larger than a screen.
class TestFilterViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void viewKeepsItsItems_data();
    void viewKeepsItsItems();

private:
    QTemporaryDir m_dir;
    QList<QObject *> m_scenes;
    QList<CTagViewModel *> m_tags;
};

void TestFilterViews::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A few files, many scene view models: the filter only sees the view models.
    QStringList files;
    for (int i = 0; i < int(std::size(kNames)); ++i) {
        SceneRecipe recipe;
        recipe.name = QString::fromLatin1(kNames[i]);
        recipe.tags = QStringList{QString::fromLatin1(kTags[i % 2])};
        recipe.relicensing = true;
        recipe.thumbnailSize = QSize();
        files.append(m_dir.filePath(QStringLiteral("%1.vxc").arg(i)));
        QVERIFY(SceneFactory::write(files.last(), recipe));
    }
    for (int i = 0; i < kScenes; ++i) // names scattered through the catalogue
        m_scenes.append(new CSceneViewModel(files.at((i * 7 + i / 3) % files.size()), false));
    for (const char *tag : kTags)
        m_tags.append(new CTagViewModel(QString::fromLatin1(tag), 1.0f));
}

void TestFilterViews::cleanupTestCase()
{
    qDeleteAll(m_scenes);
    qDeleteAll(m_tags);
}

void TestFilterViews::viewKeepsItsItems_data()
{
    QTest::addColumn<int>("first");   // the rows the view shows, -1: it never said
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("current"); // -1: none

    QTest::newRow("view at the top") << 0 << 23 << 4;
    QTest::newRow("view in the middle") << 80 << 103 << 90;
    QTest::newRow("current item away from the view") << 0 << 23 << 150;
    QTest::newRow("a view that never said") << -1 << -1 << -1;
    QTest::newRow("view at the end") << kScenes - 24 << kScenes - 1 << kScenes - 1;
}

void TestFilterViews::viewKeepsItsItems()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, current);

    QObjectListModel allScenes;
    allScenes.setObjectList(m_scenes);
    CCatalogueOperations catalogue([this] { return m_tags; });
    catalogue.setAllScenes(&allScenes);
    CScenesFilterViewModel *filter = catalogue.filter();
    SceneView sceneView;
    sceneView.setSourceModel(filter);
    QAbstractItemModelTester tester(&sceneView, QAbstractItemModelTester::FailureReportingMode::QtTest);
    ViewItems view(filter);

    // The view shows kScreen rows from its top row on. As a Qt Quick view does, it keeps its
    // top item where it is while rows come and go around it; one that never said stays at
    // the top. After each step it says again what it shows.
    const int kScreen = 24;
    const bool says = first >= 0;
    QObject *topScene = says ? view.items.at(first).scene : nullptr;
    QObject *currentScene = current >= 0 ? view.items.at(current).scene : nullptr;
    QSet<QObject *> shown;
    const auto look = [&] {
        const int top = std::max(view.rowOf(topScene), 0);
        shown.clear();
        for (int row = top; row < std::min(top + kScreen, int(view.items.size())); ++row)
            shown.insert(view.items.at(row).scene);
        if (says)
            filter->setViewedRows(top, std::min(top + kScreen, int(view.items.size())) - 1, view.rowOf(currentScene));
    };
    look();

    const std::vector<std::pair<const char *, std::function<void()>>> steps = {
        {"search narrows", [&] { catalogue.searchScenes(QStringLiteral("n")); }},
        {"search narrows further", [&] { catalogue.searchScenes(QStringLiteral("ne")); }},
        {"search widens", [&] { catalogue.searchScenes(QStringLiteral("e")); }},
        {"tag ticked", [&] { catalogue.selectTag(QStringLiteral("Calm"), true); }},
        {"tag unticked", [&] { catalogue.selectTag(QStringLiteral("Calm"), false); }},
        {"search cleared", [&] { catalogue.searchScenes(QString()); }},
        {"re-run unchanged", [&] { filter->invalidate(); }},
    };
    for (const auto &step : steps) {
        QMap<QObject *, int> itemBefore;
        for (const ViewItems::Item &item : qAsConst(view.items))
            itemBefore.insert(item.scene, item.made);
        step.second();

        QVERIFY2(view.resets == 0, step.first);
        QVERIFY2(view.matchesModel(), step.first);
        for (const ViewItems::Item &item : qAsConst(view.items)) {
            if (shown.contains(item.scene) || item.scene == currentScene) {
                QVERIFY2(itemBefore.value(item.scene) == item.made,
                         qPrintable(QStringLiteral("%1: the item of a scene that stays was made anew")
                                        .arg(QLatin1String(step.first))));
            }
        }
        // The top item stays on top while it passes; otherwise the view moves to the first
        // scene it showed that still passes.
        if (says && view.rowOf(topScene) < 0) {
            QObject *next = nullptr;
            for (const ViewItems::Item &item : qAsConst(view.items)) {
                if (shown.contains(item.scene)) {
                    next = item.scene;
                    break;
                }
            }
            topScene = next;
        }
        if (view.rowOf(currentScene) < 0)
            currentScene = nullptr;
        look();
    }
    QCOMPARE(filter->rowCount(), kScenes); // all back after the search is cleared
}

QTEST_GUILESS_MAIN(TestFilterViews)
#include "tst_filterviews.moc"
