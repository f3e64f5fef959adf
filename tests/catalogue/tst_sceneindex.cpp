/*
 * Checks that CSceneIndex answers as the plain walks in namespace walk do. initTestCase writes one
 * scene file per id into a temporary directory, and scene() loads a view model from one of them
 * and gives it any path. Each test puts such view models in a QObjectListModel, either before or
 * after asking CSceneIndex::of for that list's index. The lookups are compared with fixed rows,
 * and after random list changes with a walk, while the selected count is followed step by step
 * with its signal. Further tests cover a scene listed in two lists and scenes destroyed while
 * listed or outliving their list.
 */
#include "catalogue/CSceneIndex.h"
#include "catalogue/CSceneViewModel.h"
#include "models/QObjectListModel.h"
#include "tools/fixtures/SceneFactory.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

// The catalogue index answers what a walk over the catalogue list would answer: the first
// scene with an id, the first with a path ignoring case, and the number of selected scenes,
// while scenes come and go through every kind of list change.
class TestSceneIndex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void lookups_data();
    void lookups();
    void followsListChanges();
    void agreesWithAWalkThroughRandomChanges();
    void selectedCount();
    void sceneInTwoListsIsCountedOnce();
    void destroyedScenesAreForgotten();

private:
    // A scene view model loaded from the file with this id ("" for none), given path.
    std::unique_ptr<CSceneViewModel> scene(const QString &id, const QString &path) const;

    QTemporaryDir m_dir;
    // The file written for each id, keyed by that id; the key "" holds the file of the scene
    // without an id.
    QMap<QString, QString> m_fileOfId;
};

void TestSceneIndex::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // "a" and "A" differ only in case, so id lookups can be shown to be exact. The empty QString
    // gives a scene without an id.
    for (const QString &id : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("A"), QString()}) {
        SceneRecipe recipe;
        recipe.id = id;
        recipe.thumbnailSize = QSize();
        // An empty id would leave nothing after "id-", so that file is named with "none" instead.
        const QString file = m_dir.filePath(QStringLiteral("id-%1.vxc").arg(id.isEmpty() ? QStringLiteral("none") : id));
        QVERIFY(SceneFactory::write(file, recipe));
        m_fileOfId.insert(id, file);
    }
}

std::unique_ptr<CSceneViewModel> TestSceneIndex::scene(const QString &id, const QString &path) const
{
    auto made = std::make_unique<CSceneViewModel>(m_fileOfId.value(id), false);
    // The path is set after loading, so many scenes can share one file while each has its own
    // path. The path need not exist on disk.
    made->setFilepath(path);
    return made;
}

// A walk over the list, as the lookups are specified.
namespace walk {

// qobject_cast gives null for an entry that is not a CSceneViewModel, and every walk skips such
// rows.
CSceneViewModel *at(QObjectListModel &list, int row) { return qobject_cast<CSceneViewModel *>(list.at(row)); }

// An empty id matches nothing, even though scenes without an id return an empty id(). For example,
// "" over the lookups list gives -1 rather than row 1.
int firstWithId(QObjectListModel &list, const QString &id)
{
    for (int row = 0; row < list.count(); ++row) {
        if (at(list, row) && !id.isEmpty() && at(list, row)->id() == id)
            return row;
    }
    return -1;
}

// The whole path is compared ignoring case, so a prefix never matches. Rows are appended in list
// order, so the first match is rows.value(0). With withoutIdOnly, "/s/ONE.vxc" over the lookups
// list matches only row 1, because row 0 has id "a".
QVector<int> rowsWithPath(QObjectListModel &list, const QString &path, bool withoutIdOnly = false)
{
    QVector<int> rows;
    for (int row = 0; row < list.count(); ++row) {
        CSceneViewModel *scene = at(list, row);
        if (scene && (!withoutIdOnly || scene->id().isEmpty())
            && scene->filepath().compare(path, Qt::CaseInsensitive) == 0)
            rows.append(row);
    }
    return rows;
}

// The bool adds 1 for each selected scene, and a null row adds 0.
int selectedCount(QObjectListModel &list)
{
    int count = 0;
    for (int row = 0; row < list.count(); ++row)
        count += at(list, row) && at(list, row)->selected();
    return count;
}

} // namespace walk

void TestSceneIndex::lookups_data()
{
    QTest::addColumn<QString>("what"); // "id", "path", "path without id", "all paths"
    QTest::addColumn<QString>("key");
    // For single lookups only the first expected row is used, and -1 when the vector is empty. For
    // "all paths" the whole vector is compared.
    QTest::addColumn<QVector<int>>("rows");

    // The list of every row below (id, path):
    //   0 (a, /s/One.vxc)  1 ("", /s/one.VXC)  2 (b, /s/Été.vxc)  3 (a, /s/Two.vxc)
    //   4 ("", /s/ÉTÉ.vxc)  5 (A, /s/𐐀.vxc)  6 (b, /s/𐐨.vxc)
    QTest::newRow("id: the first of two") << "id" << "a" << QVector<int>{0};
    QTest::newRow("id: exact case") << "id" << "A" << QVector<int>{5};
    QTest::newRow("id: none") << "id" << "c" << QVector<int>{};
    QTest::newRow("id: empty finds nothing") << "id" << "" << QVector<int>{};
    QTest::newRow("path: ignoring case") << "path" << "/S/ONE.vxc" << QVector<int>{0};
    // Rows 2 and 4 both fold to this key, but the single lookup gives only the first, row 2.
    QTest::newRow("path: accented letters fold") << "path" << "/s/été.VXC" << QVector<int>{2};
    // Rows 5 and 6 hold paths that fold to each other, so row 6's own path finds row 5 first.
    QTest::newRow("path: letters beyond 16 bits fold") << "path" << "/s/𐐨.vxc" << QVector<int>{5};
    QTest::newRow("path: a prefix is no match") << "path" << "/s/One.vx" << QVector<int>{};
    QTest::newRow("path without id") << "path without id" << "/s/ONE.vxc" << QVector<int>{1};
    QTest::newRow("path without id: none") << "path without id" << "/s/Two.vxc" << QVector<int>{};
    QTest::newRow("all paths, in order") << "all paths" << "/s/ÉTÉ.VXC" << QVector<int>{2, 4};
    QTest::newRow("all paths, beyond 16 bits") << "all paths" << "/s/𐐀.vxc" << QVector<int>{5, 6};
}

void TestSceneIndex::lookups()
{
    QFETCH(QString, what);
    QFETCH(QString, key);
    QFETCH(QVector<int>, rows);

    // Rows 5 and 6 are built from UTF-8 bytes so that their paths hold the letters beyond 16 bits
    // listed in the table above.
    const QList<QPair<QString, QString>> rowsOfList = {
        {"a", "/s/One.vxc"}, {"", "/s/one.VXC"}, {"b", "/s/Été.vxc"}, {"a", "/s/Two.vxc"},
        {"", "/s/ÉTÉ.vxc"}, {"A", QString::fromUtf8("/s/\xF0\x90\x90\x80.vxc")},
        {"b", QString::fromUtf8("/s/\xF0\x90\x90\xA8.vxc")}};
    // scenes is declared before list, so the list is destroyed first and never holds a pointer to
    // a deleted scene.
    std::vector<std::unique_ptr<CSceneViewModel>> scenes;
    QObjectListModel list;
    for (const auto &row : rowsOfList) {
        scenes.push_back(scene(row.first, row.second));
        list.append(scenes.back().get());
    }
    // The index is made after the list is filled, so it must take in the rows already there.
    const CSceneIndex *index = CSceneIndex::of(&list);
    QCOMPARE(CSceneIndex::of(&list), index); // one per list

    const int first = rows.isEmpty() ? -1 : rows.first();
    if (what == QLatin1String("id"))
        QCOMPARE(index->firstWithId(key), first);
    else if (what == QLatin1String("path"))
        QCOMPARE(index->firstWithPath(key), first);
    else if (what == QLatin1String("path without id"))
        QCOMPARE(index->firstWithPath(key, true), first);
    else
        QCOMPARE(index->rowsWithPath(key), rows);
}

void TestSceneIndex::followsListChanges()
{
    auto one = scene(QStringLiteral("a"), QStringLiteral("/s/One.vxc"));
    auto two = scene(QStringLiteral("a"), QStringLiteral("/s/Two.vxc"));
    auto three = scene(QString(), QStringLiteral("/s/Three.vxc"));
    QObjectListModel list;
    list.append(one.get());
    const CSceneIndex *index = CSceneIndex::of(&list);
    QCOMPARE(index->firstWithId(QStringLiteral("a")), 0);

    // The insert moves "one" to row 1, so the id lookup must now give "two" while the path lookup
    // follows "one" to its new row.
    list.insert(0, two.get()); // a scene with the same id now comes first
    QCOMPARE(index->sceneAt(index->firstWithId(QStringLiteral("a"))), two.get());
    QCOMPARE(index->firstWithPath(QStringLiteral("/s/one.vxc")), 1);

    // Moving row 0 to row 1 puts "one" back on top.
    list.move(0, 1);
    QCOMPARE(index->sceneAt(index->firstWithId(QStringLiteral("a"))), one.get());

    // The list is now [three, two]. The id "a" is found only through "two", at row 1.
    list.replace(0, three.get()); // "one" leaves the list
    QCOMPARE(index->firstWithPath(QStringLiteral("/s/One.vxc")), -1);
    QCOMPARE(index->sceneAt(index->firstWithId(QStringLiteral("a"))), two.get());

    // Renaming a scene that is already listed changes the path lookups with no list change at all.
    three->setFilepath(QStringLiteral("/s/Renamed.vxc"));
    QCOMPARE(index->firstWithPath(QStringLiteral("/s/Three.vxc")), -1);
    QCOMPARE(index->sceneAt(index->firstWithPath(QStringLiteral("/S/RENAMED.VXC"))), three.get());

    list.removeAt(0);
    QCOMPARE(index->firstWithPath(QStringLiteral("/s/Renamed.vxc")), -1);

    // A reset with new contents gives [three, one], and the index must rebuild its rows from them.
    list.setObjectList({three.get(), one.get()});
    QCOMPARE(index->firstWithPath(QStringLiteral("/s/Renamed.vxc")), 0);
    QCOMPARE(index->firstWithId(QStringLiteral("a")), 1);

    list.clear();
    QCOMPARE(index->firstWithId(QStringLiteral("a")), -1);
    // After the clear there is no row 0, so sceneAt gives null.
    QCOMPARE(index->sceneAt(0), nullptr);
}

// Every kind of change, in random order, checked against a walk after each step.
void TestSceneIndex::agreesWithAWalkThroughRandomChanges()
{
    const QStringList ids = {QStringLiteral("a"), QStringLiteral("b"), QString()};
    const QStringList paths = {QStringLiteral("/s/X.vxc"), QStringLiteral("/s/x.VXC"), QStringLiteral("/s/Y.vxc"),
                               QStringLiteral("/s/é.vxc"), QStringLiteral("/s/É.vxc")};
    // The fixed seed makes every run take the same sequence of changes, so a failure can be
    // repeated.
    QRandomGenerator random(20161226);
    std::vector<std::unique_ptr<CSceneViewModel>> pool;
    // ids cycles over 3 values and paths over 5. For example, i = 3 gives id "a" with "/s/é.vxc",
    // so the pool holds repeated ids and paths that differ only in case.
    for (int i = 0; i < 12; ++i)
        pool.push_back(scene(ids.at(i % ids.size()), paths.at(i % paths.size())));
    // The scene picked may be unlisted, so selection and path changes on scenes outside the list
    // are exercised too.
    const auto anyScene = [&] { return pool.at(random.bounded(int(pool.size()))).get(); };

    QObjectListModel list;
    const CSceneIndex *index = CSceneIndex::of(&list);
    // A catalogue lists each scene once: what goes in is a scene not listed yet.
    const auto unlisted = [&]() -> CSceneViewModel * {
        const QList<QObject *> listed = list.objectList();
        std::vector<CSceneViewModel *> free;
        for (const auto &candidate : pool) {
            if (!listed.contains(candidate.get()))
                free.push_back(candidate.get());
        }
        // Null once all 12 scenes are listed, and the insert, replace and append cases then do
        // nothing.
        return free.empty() ? nullptr : free.at(random.bounded(int(free.size())));
    };
    for (int step = 0; step < 600; ++step) {
        const int count = list.count();
        CSceneViewModel *fresh = unlisted();
        switch (random.bounded(8)) {
        // bounded(count + 1) lets the insert land after the last row.
        case 0: if (fresh) list.insert(random.bounded(count + 1), fresh); break;
        case 1: if (count) list.removeAt(random.bounded(count)); break;
        // from and to may be the same row, which checks a move that changes nothing.
        case 2: if (count) list.move(random.bounded(count), random.bounded(count)); break;
        case 3: if (count && fresh) list.replace(random.bounded(count), fresh); break;
        case 4: anyScene()->setSelected(random.bounded(2)); break;
        case 5: anyScene()->setFilepath(paths.at(random.bounded(paths.size()))); break;
        case 6: if (fresh) list.append(fresh); break;
        // Only one draw in ten of this case resets the list. The two scenes always differ, because
        // step % 12 and (step + 5) % 12 never coincide.
        case 7: if (random.bounded(10) == 0) list.setObjectList({pool.at(step % 12).get(), pool.at((step + 5) % 12).get()}); break;
        }
        // After every step, each id and each path lookup, with or without the id filter, and the
        // selected count are compared with a fresh walk.
        for (const QString &id : ids)
            QCOMPARE(index->firstWithId(id), walk::firstWithId(list, id));
        for (const QString &path : paths) {
            const QVector<int> all = walk::rowsWithPath(list, path);
            QCOMPARE(index->rowsWithPath(path), all);
            QCOMPARE(index->firstWithPath(path), all.value(0, -1));
            QCOMPARE(index->firstWithPath(path, true), walk::rowsWithPath(list, path, true).value(0, -1));
        }
        QCOMPARE(index->selectedCount(), walk::selectedCount(list));
    }
}

void TestSceneIndex::selectedCount()
{
    auto a = scene(QStringLiteral("a"), QStringLiteral("/s/A.vxc"));
    auto b = scene(QStringLiteral("b"), QStringLiteral("/s/B.vxc"));
    auto c = scene(QString(), QStringLiteral("/s/C.vxc"));
    // a is selected before the list or the index exists, so the index must count it when it is
    // made.
    a->setSelected(true);
    QObjectListModel list;
    list.setObjectList({a.get(), b.get()});
    CSceneIndex *index = CSceneIndex::of(&list);
    QCOMPARE(index->selectedCount(), 1); // what was selected before the index existed
    QSignalSpy changed(index, &CSceneIndex::selectedCountChanged);

    // Each step: what it does, then the count after it and whether the count signalled.
    const std::vector<std::tuple<const char *, std::function<void()>, int, bool>> steps = {
        {"select one", [&] { b->setSelected(true); }, 2, true},
        {"select it again", [&] { b->setSelected(true); }, 2, false},
        {"unlisted scene selected", [&] { c->setSelected(true); }, 2, false},
        {"selected scene listed", [&] { list.append(c.get()); }, 3, true},
        {"selected scene removed", [&] { list.removeAt(0); }, 2, true},
        {"removed scene deselected", [&] { a->setSelected(false); }, 2, false},
        {"replaced by an unselected one", [&] { list.replace(0, a.get()); }, 1, true},
        {"reset to the same scenes", [&] { list.setObjectList(list.objectList()); }, 1, false},
        {"deselect", [&] { c->setSelected(false); }, 0, true},
        {"cleared", [&] { list.clear(); }, 0, false},
    };
    for (const auto &step : steps) {
        // Clearing the spy before each step makes the check below see only that step's signal.
        changed.clear();
        std::get<1>(step)();
        QVERIFY2(index->selectedCount() == std::get<2>(step), std::get<0>(step));
        // The check passes only when a signal came exactly where one was expected. For example,
        // "reset to the same scenes" leaves the count at 1 and must stay silent.
        QVERIFY2(changed.isEmpty() != std::get<3>(step), std::get<0>(step));
    }
}

void TestSceneIndex::sceneInTwoListsIsCountedOnce()
{
    auto a = scene(QStringLiteral("a"), QStringLiteral("/s/A.vxc"));
    a->setSelected(true);
    QObjectListModel first;
    QObjectListModel second;
    first.append(a.get());
    CSceneIndex *firstIndex = CSceneIndex::of(&first);
    CSceneIndex *secondIndex = CSceneIndex::of(&second);
    // Once the second list holds a, the first index stops counting it, though a is still listed
    // there.
    second.append(a.get()); // the latest list counts it
    QCOMPARE(firstIndex->selectedCount(), 0);
    QCOMPARE(secondIndex->selectedCount(), 1);
    // Deselecting a changes neither count, since the first index had already dropped it.
    a->setSelected(false);
    QCOMPARE(firstIndex->selectedCount(), 0);
    QCOMPARE(secondIndex->selectedCount(), 0);
    // It is still found where it is listed.
    QCOMPARE(firstIndex->firstWithId(QStringLiteral("a")), 0);
}

void TestSceneIndex::destroyedScenesAreForgotten()
{
    auto a = scene(QStringLiteral("a"), QStringLiteral("/s/A.vxc"));
    auto b = scene(QStringLiteral("b"), QStringLiteral("/s/B.vxc"));
    b->setSelected(true);
    {
        // The list goes first: the scenes outlive their index and keep working.
        QObjectListModel list;
        // The index dies with the list at the end of this block, and the later setSelected calls
        // on a and b must still work without it.
        list.setObjectList({a.get(), b.get()});
        QCOMPARE(CSceneIndex::of(&list)->selectedCount(), 1);
    }
    b->setSelected(false);
    a->setSelected(true);

    // A scene destroyed while listed is no longer counted or found.
    QObjectListModel list;
    list.setObjectList({a.get(), b.get()});
    const CSceneIndex *index = CSceneIndex::of(&list);
    QCOMPARE(index->selectedCount(), 1);
    // Destroying a while it is listed makes the index drop it from the count and from the id
    // lookup. b keeps row 1, because the list itself still has two rows.
    a.reset();
    QCOMPARE(index->selectedCount(), 0);
    QCOMPARE(index->firstWithId(QStringLiteral("a")), -1);
    QCOMPARE(index->firstWithId(QStringLiteral("b")), 1);
    list.clear(); // the list's owner removes what it deleted
}

QTEST_GUILESS_MAIN(TestSceneIndex)
#include "tst_sceneindex.moc"
