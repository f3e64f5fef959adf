#include "SceneArchive.h"

#include "catalogue/CCatalogueOperations.h"
#include "catalogue/CSceneViewModel.h"
#include "catalogue/CScenesFilterViewModel.h"
#include "catalogue/CTagViewModel.h"
#include "engine/CScene.h"
#include "models/QObjectListModel.h"
#include "models/QQmlObjectListModel.h"
#include "tests/support/TestInstallation.h"
#include "tools/fixtures/SceneFactory.h"

#include <QAbstractItemModelTester>
#include <QIdentityProxyModel>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <iterator>
#include <memory>

namespace {

// The catalogue of every test, in catalogue order; each scene is known by its key.
struct CatalogueScene
{
    const char *key;
    const char *name;
    const char *author;
    const char *description;
    QStringList tags;
    int flags;
    bool relicensing;
    bool official;
    bool selected;
};

const CatalogueScene kCatalogue[] = {
    {"a", "Aurora Borealis", "Ann", "Northern lights", {"Nature", "Calm"}, 1, true, true, false},
    {"b", "Neon City", "Bob", "an aurora of neon", {"Urban", "Calm"}, 2, true, false, true},
    {"c", "Deep Ocean", "Aurora Team", "", {"Nature", "aurora"}, 2, false, true, true},
    {"d", "Fade Out", "", "", {"Calm"}, 8, true, false, false},
    {"e", "glitch FX", "", "", {}, 4, true, true, false},
    {"f", "Solo  Show", "", "", {}, 0, false, false, false},
};

const char *const kTagNames[] = {
    "Nature", "Calm", "Urban", "aurora", "AURORA", "Missing", "Background", "Foreground", "Postprocessing",
    "Transition", "Standalone", "User", "Official", "Selected", "NotSelected", "NoRelicensing",
};

const int kModelRole = Qt::UserRole + 1; // the catalogue list's object role

QString keyOf(const QModelIndex &index)
{
    auto *scene = qobject_cast<CSceneViewModel *>(index.data(kModelRole).value<QObject *>());
    return scene ? scene->objectName() : QStringLiteral("?");
}

// QAbstractItemModelTester follows rows by their display value across row inserts and
// removals. The filter's display value is the row's position, which moves by design;
// this view shows each scene's key instead and passes everything else on unchanged,
// so that the tester checks the filter's structure and signals.
class SceneKeyView : public QIdentityProxyModel
{
public:
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return keyOf(index);
        return QIdentityProxyModel::data(index, role);
    }
};

// What a view holds of the display role: rows inserted are read, rows removed dropped,
// changed rows read again, a reset or layout change reads everything. A signal naming a
// row the view does not hold is a fault of the model, kept in faults.
class DisplayCache : public QObject
{
public:
    explicit DisplayCache(QAbstractItemModel *model)
        : m_model(model)
    {
        reload();
        connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
            if (!holds(first, first, values.size(), "rowsInserted"))
                return;
            for (int row = first; row <= last; ++row)
                values.insert(row, read(row));
        });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
            if (holds(first, last, values.size() - 1, "rowsRemoved"))
                values.erase(values.begin() + first, values.begin() + last + 1);
        });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles) {
                    if (!holds(topLeft.row(), bottomRight.row(), values.size() - 1, "dataChanged"))
                        return;
                    if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) {
                        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                            values[row] = read(row);
                    }
                });
        connect(model, &QAbstractItemModel::modelReset, this, &DisplayCache::reload);
        connect(model, &QAbstractItemModel::layoutChanged, this, &DisplayCache::reload);
    }

    QVector<int> values;
    QStringList faults;

private:
    bool holds(int first, int last, int lastAllowed, const char *signal)
    {
        if (first >= 0 && first <= last && last <= lastAllowed)
            return true;
        faults.append(QStringLiteral("%1 of rows %2..%3 while the view has %4")
                          .arg(QLatin1String(signal)).arg(first).arg(last).arg(values.size()));
        return false;
    }
    int read(int row) const { return m_model->index(row, 0).data().toInt(); }
    void reload()
    {
        values.clear();
        for (int row = 0; row < m_model->rowCount(); ++row)
            values.append(read(row));
    }

    QAbstractItemModel *m_model;
};

QVector<int> countFromOne(int rows)
{
    QVector<int> numbers;
    for (int row = 1; row <= rows; ++row)
        numbers.append(row);
    return numbers;
}

} // namespace

class TestScenesFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void filter_data();
    void filter();
    void selectTagOfUnknownNameStillRerunsFilter();
    void selectThenDeselectRestoresAll();
    void selectTagThroughTagListModel();
    void displayRoleIsFilteredRowFromOne();
    void viewsSeeRowsRenumbered();
    void sortsByNameOrdinally();
    void followsChangesOfTheCatalogueList();

    void editsApplyToSelectedScenesOnly();
    void editsWithoutSelectedScenesWriteNothing();
    void relicensingPossibleRewritesEachSelectedScene();
    void operationsBeforeCatalogueIsInstalled();

private:
    QString shown() const; // keys of the rows the filter shows, in row order
    CSceneViewModel *scene(const char *key) const;
    CTagViewModel *tag(const QString &name) const;
    QMap<QString, QByteArray> fileBytes() const;
    // A user scene, relicensable, not yet in the catalogue list.
    CSceneViewModel *addScene(const char *key, const QString &name, const QStringList &tags);

    std::unique_ptr<TestInstallation> m_install;
    QList<CSceneViewModel *> m_scenes;
    std::unique_ptr<QObjectListModel> m_allScenes;
    QList<CTagViewModel *> m_tags;
    std::unique_ptr<CCatalogueOperations> m_catalogue;
    std::unique_ptr<SceneKeyView> m_keyView; // what the tester follows rows by
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestScenesFilter::init()
{
    m_install = std::make_unique<TestInstallation>();
    QVERIFY(m_install->isValid());
    for (const CatalogueScene &entry : kCatalogue) {
        SceneRecipe recipe;
        recipe.id = QString::fromLatin1(entry.key);
        recipe.name = QString::fromLatin1(entry.name);
        recipe.author = QString::fromLatin1(entry.author);
        recipe.description = QString::fromLatin1(entry.description);
        recipe.tags = entry.tags;
        recipe.flags = entry.flags;
        recipe.relicensing = entry.relicensing;
        recipe.thumbnailSize = QSize(8, 8);
        const QString path = (entry.official ? m_install->appPath() : m_install->userPath())
            + QStringLiteral("scenes/") + QString::fromLatin1(entry.key) + QStringLiteral(".vxc");
        QVERIFY(SceneFactory::write(path, recipe));
        auto *scene = new CSceneViewModel(path, entry.official);
        scene->setObjectName(recipe.id);
        scene->setSelected(entry.selected);
        m_scenes.append(scene);
    }
    m_allScenes = std::make_unique<QObjectListModel>();
    QList<QObject *> objects;
    for (CSceneViewModel *scene : qAsConst(m_scenes))
        objects.append(scene);
    m_allScenes->setObjectList(objects);

    for (const char *name : kTagNames)
        m_tags.append(new CTagViewModel(QString::fromLatin1(name), 1.0f));

    m_catalogue = std::make_unique<CCatalogueOperations>([this] { return m_tags; });
    m_catalogue->setAllScenes(m_allScenes.get());
    QCOMPARE(m_catalogue->allScenes(), m_allScenes.get());
    // Searches and tags re-run the filter with rows removed and inserted (see SceneKeyView).
    m_keyView = std::make_unique<SceneKeyView>();
    m_keyView->setSourceModel(m_catalogue->filter());
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_keyView.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestScenesFilter::cleanup()
{
    m_tester.reset();
    m_keyView.reset();
    m_catalogue.reset();
    m_allScenes.reset();
    qDeleteAll(m_scenes);
    m_scenes.clear();
    qDeleteAll(m_tags);
    m_tags.clear();
    m_install.reset();
}

QString TestScenesFilter::shown() const
{
    const QAbstractItemModel *filter = m_catalogue->filter();
    QString keys;
    for (int row = 0; row < filter->rowCount(); ++row)
        keys += keyOf(filter->index(row, 0));
    return keys;
}

CSceneViewModel *TestScenesFilter::scene(const char *key) const
{
    for (CSceneViewModel *scene : m_scenes) {
        if (scene->objectName() == QLatin1String(key))
            return scene;
    }
    return nullptr;
}

CTagViewModel *TestScenesFilter::tag(const QString &name) const
{
    for (CTagViewModel *tag : m_tags) {
        if (tag->name() == name)
            return tag;
    }
    return nullptr;
}

QMap<QString, QByteArray> TestScenesFilter::fileBytes() const
{
    QMap<QString, QByteArray> files;
    for (const CSceneViewModel *scene : m_scenes)
        files.insert(scene->objectName(), SceneArchive::bytes(scene->filepath()));
    return files;
}

CSceneViewModel *TestScenesFilter::addScene(const char *key, const QString &name, const QStringList &tags)
{
    SceneRecipe recipe;
    recipe.id = QString::fromLatin1(key);
    recipe.name = name;
    recipe.tags = tags;
    recipe.relicensing = true;
    recipe.thumbnailSize = QSize(8, 8);
    const QString path = m_install->userPath() + QStringLiteral("scenes/") + recipe.id + QStringLiteral(".vxc");
    if (!SceneFactory::write(path, recipe))
        return nullptr;
    auto *scene = new CSceneViewModel(path, false);
    scene->setObjectName(recipe.id);
    m_scenes.append(scene);
    return scene;
}

// Scenes a, c, e are official; b, c selected; c, f cannot be relicensed (see kCatalogue).
// The Studio hides scenes that cannot be relicensed whenever a tag is selected.
void TestScenesFilter::filter_data()
{
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("studio");
    QTest::addColumn<QString>("config");

    QTest::newRow("nothing selected") << QStringList() << "" << "abcdef" << "abcdef";
    QTest::newRow("one tag") << QStringList{"Nature"} << "" << "a" << "ac";
    QTest::newRow("type and tag both hold") << QStringList{"Foreground", "Calm"} << "" << "b" << "b";
    QTest::newRow("tags AND-ed") << QStringList{"Calm", "Nature"} << "" << "a" << "a";
    QTest::newRow("tag exact case") << QStringList{"aurora"} << "" << "" << "c";
    QTest::newRow("tag other case") << QStringList{"AURORA"} << "" << "" << "";
    QTest::newRow("tag no scene has") << QStringList{"Missing"} << "" << "" << "";
    QTest::newRow("Background") << QStringList{"Background"} << "" << "a" << "a";
    QTest::newRow("Foreground") << QStringList{"Foreground"} << "" << "b" << "bc";
    QTest::newRow("Postprocessing") << QStringList{"Postprocessing"} << "" << "e" << "e";
    QTest::newRow("Transition") << QStringList{"Transition"} << "" << "d" << "d";
    QTest::newRow("Standalone") << QStringList{"Standalone"} << "" << "" << "f";
    QTest::newRow("User") << QStringList{"User"} << "" << "bd" << "bdf";
    QTest::newRow("Official") << QStringList{"Official"} << "" << "ae" << "ace";
    QTest::newRow("Selected") << QStringList{"Selected"} << "" << "b" << "bc";
    QTest::newRow("NotSelected") << QStringList{"NotSelected"} << "" << "ade" << "adef";
    QTest::newRow("NoRelicensing") << QStringList{"NoRelicensing"} << "" << "" << "cf";
    QTest::newRow("search name only") << QStringList() << "aurora" << "a" << "a";
    QTest::newRow("search upper case") << QStringList() << "NEON" << "b" << "b";
    QTest::newRow("search finds capitals") << QStringList() << "ocean" << "c" << "c";
    QTest::newRow("search lower-case name") << QStringList() << "GLITCH" << "e" << "e";
    QTest::newRow("search anywhere") << QStringList() << "o" << "abcdf" << "abcdf";
    QTest::newRow("search two blanks") << QStringList() << "  " << "f" << "f";
    QTest::newRow("search leading blank") << QStringList() << " City" << "b" << "b";
    QTest::newRow("search trailing blank") << QStringList() << "City " << "" << "";
    QTest::newRow("tag and search") << QStringList{"Calm"} << "neon" << "b" << "b";
    QTest::newRow("reserved word and search") << QStringList{"User"} << "show" << "" << "f";
}

void TestScenesFilter::filter()
{
    QFETCH(QStringList, tags);
    QFETCH(QString, search);
#if defined(VELMOR_STUDIO)
    QFETCH(QString, studio);
    const QString expected = studio;
#else
    QFETCH(QString, config);
    const QString expected = config;
#endif

    for (const QString &name : tags) {
        QVERIFY2(tag(name), qPrintable(name));
        m_catalogue->selectTag(name, true);
    }
    m_catalogue->searchScenes(search);

    QCOMPARE(m_catalogue->filter()->searchText(), search);
    QCOMPARE(m_catalogue->filter()->selectedTags().size(), tags.size());
    QCOMPARE(shown(), expected);
}

void TestScenesFilter::selectTagOfUnknownNameStillRerunsFilter()
{
    m_catalogue->selectTag(QStringLiteral("Selected"), true);
    QCOMPARE(m_catalogue->filter()->selectedTags(), QStringList{QStringLiteral("Selected")});
    const QString before = shown();

    // Scene state changes do not re-run the filter by themselves.
    scene("a")->setSelected(true);
    QCOMPARE(shown(), before);
    // A flag written straight to a tag (as QML does) takes effect at the next selectTag.
    tag(QStringLiteral("Calm"))->setSelected(true);

    QList<std::shared_ptr<QSignalSpy>> spies;
    for (CTagViewModel *entry : qAsConst(m_tags))
        spies.append(std::make_shared<QSignalSpy>(entry, &CTagViewModel::selectedChanged));
    m_catalogue->selectTag(QStringLiteral("Unknown"), true);
    for (const auto &spy : qAsConst(spies))
        QCOMPARE(spy->count(), 0);

    // Rebuilt in tag-list order, where "Calm" comes before "Selected".
    QCOMPARE(m_catalogue->filter()->selectedTags(),
             (QStringList{QStringLiteral("Calm"), QStringLiteral("Selected")}));
    QCOMPARE(shown(), QStringLiteral("ab"));
}

void TestScenesFilter::selectThenDeselectRestoresAll()
{
    QSignalSpy spy(tag(QStringLiteral("User")), &CTagViewModel::selectedChanged);
    m_catalogue->selectTag(QStringLiteral("User"), true);
    QVERIFY(shown() != QStringLiteral("abcdef"));
    m_catalogue->selectTag(QStringLiteral("User"), true);
    m_catalogue->selectTag(QStringLiteral("User"), false);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(m_catalogue->filter()->selectedTags(), QStringList());
    QCOMPARE(shown(), QStringLiteral("abcdef"));
}

// The Studio keeps its tags in a tag list model rather than a plain list.
void TestScenesFilter::selectTagThroughTagListModel()
{
    QQmlObjectListModel<CTagViewModel> model(nullptr, QByteArray("name"), QByteArray());
    for (const char *name : {"Urban", "Calm"})
        model.append(new CTagViewModel(QString::fromLatin1(name), 1.0f));
    CCatalogueOperations catalogue([&model] { return CCatalogueOperations::tagsOf(&model); });
    catalogue.setAllScenes(m_allScenes.get());

    catalogue.selectTag(QStringLiteral("Calm"), true);
    QCOMPARE(model.get(1)->property("selected").toBool(), true);
    QCOMPARE(catalogue.filter()->selectedTags(), QStringList{QStringLiteral("Calm")});
    QCOMPARE(catalogue.filter()->rowCount(), 3); // a, b, d
    QCOMPARE(CCatalogueOperations::tagsOf(nullptr), QList<CTagViewModel *>());
}

void TestScenesFilter::displayRoleIsFilteredRowFromOne()
{
    const QAbstractItemModel *filter = m_catalogue->filter();
    QCOMPARE(filter->index(0, 0).data(Qt::DisplayRole), QVariant(1));

    m_catalogue->selectTag(QStringLiteral("Calm"), true);
    QCOMPARE(shown(), QStringLiteral("abd"));
    for (int row = 0; row < filter->rowCount(); ++row)
        QCOMPARE(filter->index(row, 0).data(Qt::DisplayRole), QVariant(row + 1));
    // Other roles come from the catalogue list.
    QCOMPARE(filter->index(2, 0).data(kModelRole).value<QObject *>(), scene("d"));
    QVERIFY(!filter->index(2, 0).data(Qt::UserRole).isValid());
}

// A view showing the row numbers keeps them right while rows come and go.
void TestScenesFilter::viewsSeeRowsRenumbered()
{
    DisplayCache view(m_catalogue->filter());
    QCOMPARE(view.values, countFromOne(6));

    m_catalogue->searchScenes(QStringLiteral("o"));   // e leaves
    m_catalogue->selectTag(QStringLiteral("Calm"), true); // a, b, d stay
    QCOMPARE(view.values, countFromOne(3));
    m_catalogue->selectTag(QStringLiteral("Calm"), false);
    m_catalogue->searchScenes(QStringLiteral("u"));   // a, d
    QCOMPARE(view.values, countFromOne(2));
    m_catalogue->searchScenes(QString());
    QCOMPARE(view.values, countFromOne(6));
    m_catalogue->filter()->sort(0);
    QCOMPARE(view.values, countFromOne(6));
    m_catalogue->searchScenes(QStringLiteral("e"));
    QCOMPARE(view.values, countFromOne(m_catalogue->filter()->rowCount()));
    // Rows that came back were announced before their new numbers.
    QCOMPARE(view.faults, QStringList());
}

void TestScenesFilter::sortsByNameOrdinally()
{
    m_catalogue->filter()->sort(0);
    // Ordinal order puts the lower-case "glitch FX" after every capital.
    QCOMPARE(shown(), QStringLiteral("acdbfe"));
    QCOMPARE(m_catalogue->filter()->index(0, 0).data(), QVariant(1));
}

// The programs fill the list once, but the filter must not keep showing scenes that
// left it or miss ones that came in, and views must keep the row numbers right while
// single rows come and go.
void TestScenesFilter::followsChangesOfTheCatalogueList()
{
    // Changes of the list reach the filter row by row (see SceneKeyView).
    DisplayCache view(m_catalogue->filter());
    m_catalogue->selectTag(QStringLiteral("Calm"), true);
    QCOMPARE(shown(), QStringLiteral("abd"));
    CSceneViewModel *g = addScene("g", QStringLiteral("Gentle Rain"), {}); // not Calm
    CSceneViewModel *h = addScene("h", QStringLiteral("Hush"), {QStringLiteral("Calm")});

    // Each change is checked before the next one, so that a scene the filter failed to
    // look up again is seen before a later change of the list hides the fault.
    const struct
    {
        const char *what;
        std::function<void()> change;
        const char *shown;
    } steps[] = {
        // a -> g: the first row leaves, the rows after it move up.
        {"replace a shown scene by one the tag rejects", [&] { m_allScenes->replace(0, g); }, "bd"},
        // c -> h: a row comes in between the shown ones.
        {"replace a hidden scene by one the tag accepts", [&] { m_allScenes->replace(2, h); }, "bhd"},
        {"append", [&] { m_allScenes->append(scene("a")); }, "bhda"},        // g b h d e f a
        {"remove the first shown row", [&] { m_allScenes->removeAt(1); }, "hda"}, // g h d e f a
        {"insert before the shown rows", [&] { m_allScenes->insert(0, scene("b")); }, "bhda"},
        {"remove a hidden row", [&] { m_allScenes->removeAt(1); }, "bhda"},    // b h d e f a
        {"move", [&] { m_allScenes->move(0, 5); }, "hdab"},                     // h d e f a b
        {"reset", [&] { m_allScenes->setObjectList({scene("b"), scene("a")}); }, "ba"},
    };
    for (const auto &step : steps) {
        step.change();
        const QString actual = shown();
        QVERIFY2(actual == QLatin1String(step.shown), qPrintable(QStringLiteral("%1: shows %2, expected %3")
                                                                  .arg(QLatin1String(step.what), actual,
                                                                       QLatin1String(step.shown))));
        QVERIFY2(view.faults.isEmpty(), qPrintable(QLatin1String(step.what) + QStringLiteral(": ")
                                                   + view.faults.join(QStringLiteral("; "))));
        QStringList numbers;
        for (int number : qAsConst(view.values))
            numbers.append(QString::number(number));
        QVERIFY2(view.values == countFromOne(actual.size()),
                 qPrintable(QLatin1String(step.what) + QStringLiteral(": the view shows ") + numbers.join(QLatin1Char(' '))));
    }
}

void TestScenesFilter::editsApplyToSelectedScenesOnly()
{
    const QMap<QString, QByteArray> before = fileBytes();
    QList<float> scores;
    for (const CTagViewModel *entry : qAsConst(m_tags))
        scores.append(entry->score());
    m_catalogue->selectTag(QStringLiteral("Calm"), true);
    QCOMPARE(shown(), QStringLiteral("abd"));

    QSignalSpy bSpy(scene("b"), &CSceneViewModel::tagsChanged);
    QSignalSpy aSpy(scene("a"), &CSceneViewModel::tagsChanged);
    m_catalogue->addTag(QStringLiteral("Calm"));

    const QStringList bTags{QStringLiteral("Urban"), QStringLiteral("Calm"), QStringLiteral("Calm")};
    const QStringList cTags{QStringLiteral("Nature"), QStringLiteral("aurora"), QStringLiteral("Calm")};
    QCOMPARE(scene("b")->tags(), bTags);
    QCOMPARE(scene("c")->tags(), cTags);
    CScene file;
    QVERIFY(file.Load(scene("b")->filepath(), true));
    QCOMPARE(file.m_tags, bTags);
    QVERIFY(file.Load(scene("c")->filepath(), true));
    QCOMPARE(file.m_tags, cTags);
    QCOMPARE(bSpy.count(), 1);
    QCOMPARE(aSpy.count(), 0);
    const QMap<QString, QByteArray> after = fileBytes();
    for (const char *key : {"a", "d", "e", "f"})
        QVERIFY2(after.value(QLatin1String(key)) == before.value(QLatin1String(key)), key);

    // The filter keeps its rows until it is re-run.
    QCOMPARE(shown(), QStringLiteral("abd"));
    m_catalogue->filter()->invalidate();
#if defined(VELMOR_STUDIO)
    QCOMPARE(shown(), QStringLiteral("abd"));
#else
    QCOMPARE(shown(), QStringLiteral("abcd"));
#endif

    m_catalogue->removeTag(QStringLiteral("Calm"));
    QCOMPARE(scene("b")->tags(), QStringList{QStringLiteral("Urban")});
    QVERIFY(file.Load(scene("b")->filepath(), true));
    QCOMPARE(file.m_tags, QStringList{QStringLiteral("Urban")});
    QCOMPARE(scene("a")->tags(), (QStringList{QStringLiteral("Nature"), QStringLiteral("Calm")}));

    // The tag list is left alone.
    QCOMPARE(m_tags.size(), int(std::size(kTagNames)));
    for (int i = 0; i < m_tags.size(); ++i)
        QCOMPARE(m_tags.at(i)->score(), scores.at(i));
}

void TestScenesFilter::editsWithoutSelectedScenesWriteNothing()
{
    for (CSceneViewModel *scene : qAsConst(m_scenes))
        scene->setSelected(false);
    const QMap<QString, QByteArray> before = fileBytes();
    QSignalSpy spy(scene("b"), &CSceneViewModel::tagsChanged);

    m_catalogue->addTag(QStringLiteral("New"));
    m_catalogue->removeTag(QStringLiteral("Calm"));
    m_catalogue->relicensingPossible(true);

    QCOMPARE(spy.count(), 0);
    QCOMPARE(fileBytes(), before);
    QCOMPARE(scene("c")->relicensingPossible(), false);
}

void TestScenesFilter::relicensingPossibleRewritesEachSelectedScene()
{
    // a and b can already be relicensed, c cannot.
    scene("a")->setSelected(true);
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (const char *key : {"a", "b", "c", "d"})
        spies.append(std::make_shared<QSignalSpy>(scene(key), &CSceneViewModel::relicensingPossibleChanged));

    m_catalogue->relicensingPossible(true);

    QCOMPARE(spies.at(0)->count(), 1);
    QCOMPARE(spies.at(1)->count(), 1);
    QCOMPARE(spies.at(2)->count(), 1);
    QCOMPARE(spies.at(3)->count(), 0);
    QCOMPARE(scene("c")->relicensingPossible(), true);
    CScene file;
    QVERIFY(file.Load(scene("c")->filepath(), true));
    QCOMPARE(file.m_relicensing, true);
    QVERIFY(file.Load(scene("f")->filepath(), true));
    QCOMPARE(file.m_relicensing, false);
}

void TestScenesFilter::operationsBeforeCatalogueIsInstalled()
{
    CCatalogueOperations catalogue([this] { return m_tags; });
    QCOMPARE(catalogue.allScenes(), nullptr);
    QCOMPARE(catalogue.filter()->rowCount(), 0);
    catalogue.searchScenes(QStringLiteral("x"));
    catalogue.selectTag(QStringLiteral("Calm"), true);
    catalogue.addTag(QStringLiteral("Calm"));
    QCOMPARE(catalogue.filter()->selectedTags(), QStringList{QStringLiteral("Calm")});
    QCOMPARE(scene("b")->tags(), (QStringList{QStringLiteral("Urban"), QStringLiteral("Calm")}));
}

QTEST_MAIN(TestScenesFilter)
#include "tst_scenesfilter.moc"
