/*
 * Qt Test cases for QObjectListModel, a list model that shows a list of QObject pointers under the
 * single role 257, named "model". init() builds five objects, o0 to o4, as children of a fresh
 * owner and lists them in a ProbeModel. A QAbstractItemModelTester watches that model and fails
 * the running test on any inconsistent signal sequence. Each test spies on the model's signals,
 * acts on it, and compares the rows by object name. The data-driven cases probe rows at -1, at
 * count and past count, where the model must change nothing and emit nothing. Other cases check
 * that the model never deletes or reparents what it lists, even after QML garbage collection.
 */
#include "models/QObjectListModel.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Reaches rows that the model's own index() refuses, to probe data() at its bounds.
class ProbeModel : public QObjectListModel
{
public:
    using QObjectListModel::QObjectListModel;
    // createIndex performs no bounds check, so data() receives rows -1 and count as real indexes
    // instead of the invalid index that index() would hand back.
    QModelIndex rawIndex(int row) const { return createIndex(row, 0); }
};

// A null entry shows as "<null>", so a null pointer in the list appears in the compared row names
// and objectName() is never called on it.
QStringList namesOf(const QList<QObject *> &objects)
{
    QStringList names;
    for (const QObject *object : objects)
        names << (object ? object->objectName() : QStringLiteral("<null>"));
    return names;
}

} // namespace

class tst_QObjectListModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roles();
    void data_data();
    void data();
    void get();
    void getFromQmlKeepsObjectAlive();

    void setObjectList_data();
    void setObjectList();
    void appendObjects();
    void insertObjects_data();
    void insertObjects();
    void replace();
    void move_data();
    void move();
    void removeAt_data();
    void removeAt();
    void takeAt();
    void clear();

private:
    QObject *makeObject(const QString &name);
    // The model's rows as object names, in order, for comparing against an expected QStringList.
    QStringList rows() const { return namesOf(m_model->objectList()); }

    std::unique_ptr<QObject> m_owner;   // parent of every listed object
    std::unique_ptr<ProbeModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    QList<QObject *> m_five;            // o0 .. o4, listed by init()
};

QObject *tst_QObjectListModel::makeObject(const QString &name)
{
    // Parenting to m_owner makes every test object die with the owner in cleanup(). It also lets
    // removeAt() count the owner's children to prove the model deleted nothing.
    auto *object = new QObject(m_owner.get());
    object->setObjectName(name);
    return object;
}

void tst_QObjectListModel::init()
{
    // A new owner for each test, so the owner's children start at exactly the five listed objects.
    m_owner = std::make_unique<QObject>();
    m_five.clear();
    for (int i = 0; i < 5; ++i)
        m_five << makeObject(QStringLiteral("o%1").arg(i));
    m_model = std::make_unique<ProbeModel>(m_five);
    // QtTest reporting turns any breach of the model rules during the test into a failure of that
    // test.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_QObjectListModel::cleanup()
{
    // The tester goes first, so it never checks a model being destroyed. The model goes next,
    // while the objects it lists still exist.
    m_tester.reset();
    m_model.reset();
    m_owner.reset();
}

void tst_QObjectListModel::roles()
{
    // The one role is Qt::UserRole + 1, that is 257. The count appears three ways: rowCount(),
    // count(), and the "count" property that QML reads.
    const QHash<int, QByteArray> expected { { 257, "model" } };
    QCOMPARE(m_model->roleNames(), expected);
    QCOMPARE(m_model->rowCount(), 5);
    QCOMPARE(m_model->count(), 5);
    QCOMPARE(m_model->property("count").toInt(), 5);
}

void tst_QObjectListModel::data_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("expected");   // object name, or empty for an invalid value

    // Only rows 0 to 4 with role 257 yield an object. The display role, Qt::UserRole (256) and 258
    // all give an invalid QVariant, as do rows -1 and 5.
    QTest::addRow("first row") << 0 << 257 << "o0";
    QTest::addRow("last row") << 4 << 257 << "o4";
    QTest::addRow("row -1") << -1 << 257 << "";
    QTest::addRow("row count") << 5 << 257 << "";
    QTest::addRow("display role") << 0 << int(Qt::DisplayRole) << "";
    QTest::addRow("user role") << 0 << int(Qt::UserRole) << "";
    QTest::addRow("role after the model role") << 0 << 258 << "";
}

void tst_QObjectListModel::data()
{
    QFETCH(int, row);
    QFETCH(int, role);
    QFETCH(QString, expected);

    // rawIndex lets the out-of-range rows actually reach data(). Through index() they would arrive
    // as an invalid index and never test data()'s own bounds check.
    const QVariant value = m_model->data(m_model->rawIndex(row), role);
    if (expected.isEmpty()) {
        QVERIFY(!value.isValid());
        return;
    }
    // The variant must hold exactly QObject*, the type a QML delegate receives as "model".
    QCOMPARE(value.userType(), int(QMetaType::QObjectStar));
    QCOMPARE(value.value<QObject *>()->objectName(), expected);
}

void tst_QObjectListModel::get()
{
    QCOMPARE(m_model->get(2), m_five.at(2));
    QCOMPARE(m_model->at(2), m_five.at(2));
    // Both get() and at() return nullptr outside 0 to count - 1 rather than asserting.
    QCOMPARE(m_model->get(-1), nullptr);
    QCOMPARE(m_model->get(5), nullptr);
    QCOMPARE(m_model->at(5), nullptr);
}

// QML takes objects without a parent that a method returns for its own; listed objects
// must survive its garbage collection.
void tst_QObjectListModel::getFromQmlKeepsObjectAlive()
{
    // Created without a parent on purpose, and tracked by QPointer so that a deletion by the QML
    // engine shows as a null pointer.
    QPointer<QObject> scene = new QObject;
    scene->setObjectName(QStringLiteral("scene"));
    QObjectListModel catalogue;
    catalogue.setObjectList({ scene.data() });

    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("catalogue"), &catalogue);
    QQmlExpression expression(engine.rootContext(), nullptr,
        QStringLiteral("catalogue.count + ' ' + catalogue.get(0).objectName"
                       " + ' ' + catalogue.get(1)"));
    // The expected text breaks down as count 1, the name of get(0), and get(1) past the end, which
    // reaches JavaScript as null.
    QCOMPARE(expression.evaluate().toString(), QStringLiteral("1 scene null"));

    // Collect garbage, then deliver any deferred deletions the collection queued, so a deletion
    // would show in scene before the check.
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!scene.isNull());
    // Nothing else owns this parentless object, so the test deletes it itself.
    delete scene.data();
}

void tst_QObjectListModel::setObjectList_data()
{
    QTest::addColumn<int>("newSize");     // -1: the model's own list
    QTest::addColumn<bool>("copy");       // a list equal in content that shares no data
    QTest::addColumn<int>("countChanges");
    QTest::addColumn<int>("dataChanges");

    // Rows cover newSize, copy, countChanged count and dataChanged count. modelReset is expected
    // once in every row. countChanged fires only when the size differs from five. dataChanged
    // spans all rows unless the new list is empty.
    QTest::addRow("the very same list") << -1 << false << 0 << 1;
    QTest::addRow("equal content, other list") << 5 << true << 0 << 1;
    QTest::addRow("fewer objects") << 3 << false << 1 << 1;
    QTest::addRow("more objects") << 7 << false << 1 << 1;
    QTest::addRow("empty list") << 0 << false << 1 << 0;
}

void tst_QObjectListModel::setObjectList()
{
    QFETCH(int, newSize);
    QFETCH(bool, copy);
    QFETCH(int, countChanges);
    QFETCH(int, dataChanges);

    QList<QObject *> objects;
    if (newSize < 0) {
        // The model's own list. Passing it back checks that setting the same list still resets the
        // model.
        objects = m_model->objectList();
    } else {
        for (int i = 0; i < newSize; ++i)
            objects << (copy ? m_five.at(i) : makeObject(QStringLiteral("n%1").arg(i)));
    }
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy counted(m_model.get(), &QObjectListModel::countChanged);

    m_model->setObjectList(objects);

    QCOMPARE(reset.count(), 1);
    QCOMPARE(counted.count(), countChanges);
    QCOMPARE(changed.count(), dataChanges);
    if (dataChanges) {
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        // The dataChanged range ends at the last new row; for "more objects" that is row 6.
        QCOMPARE(changed.first().at(1).toModelIndex().row(), objects.size() - 1);
    }
    QCOMPARE(m_model->objectList(), objects);
    // The model keeps the given list by implicit sharing rather than copying its elements.
    QVERIFY(m_model->objectList().isSharedWith(objects));
    QCOMPARE(m_model->count(), objects.size());
}

void tst_QObjectListModel::appendObjects()
{
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy counted(m_model.get(), &QObjectListModel::countChanged);

    m_model->append(makeObject("a"));
    // Appending an empty list must emit neither rowsInserted nor countChanged.
    m_model->append(QList<QObject *>());
    m_model->append({ makeObject("b"), makeObject("c") });

    QCOMPARE(rows(), QStringList({ "o0", "o1", "o2", "o3", "o4", "a", "b", "c" }));
    QCOMPARE(inserted.count(), 2);
    // rowsInserted carries (parent, first, last). The single append covers 5 to 5 and the pair
    // covers 6 to 7.
    QCOMPARE(inserted.at(0).at(1).toInt(), 5);
    QCOMPARE(inserted.at(0).at(2).toInt(), 5);
    QCOMPARE(inserted.at(1).at(1).toInt(), 6);
    QCOMPARE(inserted.at(1).at(2).toInt(), 7);
    QCOMPARE(counted.count(), 2);
}

void tst_QObjectListModel::insertObjects_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("expected");

    // Row 5 equals the count and appends at the end. Rows 6 and -1 are refused entirely, as is an
    // empty list.
    QTest::addRow("three at row 2") << 2 << 3
        << QStringList({ "o0", "o1", "a", "b", "c", "o2", "o3", "o4" });
    QTest::addRow("three at the front") << 0 << 3
        << QStringList({ "a", "b", "c", "o0", "o1", "o2", "o3", "o4" });
    QTest::addRow("three at the end") << 5 << 3
        << QStringList({ "o0", "o1", "o2", "o3", "o4", "a", "b", "c" });
    QTest::addRow("one at row 1") << 1 << 1
        << QStringList({ "o0", "a", "o1", "o2", "o3", "o4" });
    QTest::addRow("empty list") << 2 << 0
        << QStringList({ "o0", "o1", "o2", "o3", "o4" });
    QTest::addRow("beyond the end") << 6 << 3
        << QStringList({ "o0", "o1", "o2", "o3", "o4" });
    QTest::addRow("negative row") << -1 << 1
        << QStringList({ "o0", "o1", "o2", "o3", "o4" });
}

void tst_QObjectListModel::insertObjects()
{
    QFETCH(int, row);
    QFETCH(int, size);
    QFETCH(QStringList, expected);

    QList<QObject *> objects;
    for (int i = 0; i < size; ++i)
        objects << makeObject(QString(QChar('a' + i)));
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy counted(m_model.get(), &QObjectListModel::countChanged);

    // Size 1 goes through the single-object overload and every other size through the list
    // overload, so both are covered.
    if (size == 1)
        m_model->insert(row, objects.first());
    else
        m_model->insert(row, objects);

    QCOMPARE(rows(), expected);
    // Every accepted insert in these rows adds at least one object, so growth beyond five marks
    // the rows where signals are expected.
    const bool changes = expected.size() > 5;
    QCOMPARE(counted.count(), changes ? 1 : 0);
    QCOMPARE(inserted.count(), changes ? 1 : 0);
    if (changes) {
        QCOMPARE(inserted.first().at(1).toInt(), row);
        // The last inserted row is row + size - 1; "three at row 2" covers rows 2 to 4.
        QCOMPARE(inserted.first().at(2).toInt(), row + size - 1);
    }
}

void tst_QObjectListModel::replace()
{
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy counted(m_model.get(), &QObjectListModel::countChanged);

    m_model->replace(3, makeObject("x"));
    // Row 5 is out of range with five rows, so this replace must do nothing.
    m_model->replace(5, makeObject("y"));

    QCOMPARE(rows(), QStringList({ "o0", "o1", "o2", "x", "o4" }));
    QCOMPARE(changed.count(), 1);
    // Only the replaced row is reported changed, and the count stays the same.
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 3);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 3);
    QCOMPARE(counted.count(), 0);
}

void tst_QObjectListModel::move_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("announced");   // destination row told to views; -1: no move
    QTest::addColumn<QStringList>("expected");

    // The announced row follows the beginMoveRows rule: the destination is counted before the
    // move. A downward move announces to + 1, so moving 1 to 3 announces 4. An upward move
    // announces to itself. A move onto itself or outside 0 to 4 does nothing.
    QTest::addRow("down 1 to 3") << 1 << 3 << 4 << QStringList({ "o0", "o2", "o3", "o1", "o4" });
    QTest::addRow("up 3 to 1") << 3 << 1 << 1 << QStringList({ "o0", "o3", "o1", "o2", "o4" });
    QTest::addRow("first to last") << 0 << 4 << 5 << QStringList({ "o1", "o2", "o3", "o4", "o0" });
    QTest::addRow("last to first") << 4 << 0 << 0 << QStringList({ "o4", "o0", "o1", "o2", "o3" });
    QTest::addRow("onto itself") << 2 << 2 << -1 << QStringList({ "o0", "o1", "o2", "o3", "o4" });
    QTest::addRow("from outside") << 5 << 1 << -1 << QStringList({ "o0", "o1", "o2", "o3", "o4" });
    QTest::addRow("to outside") << 1 << 5 << -1 << QStringList({ "o0", "o1", "o2", "o3", "o4" });
}

void tst_QObjectListModel::move()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, announced);
    QFETCH(QStringList, expected);

    QSignalSpy moving(m_model.get(), &QAbstractItemModel::rowsAboutToBeMoved);
    QSignalSpy moved(m_model.get(), &QAbstractItemModel::rowsMoved);
    QSignalSpy counted(m_model.get(), &QObjectListModel::countChanged);

    m_model->move(from, to);

    QCOMPARE(rows(), expected);
    QCOMPARE(counted.count(), 0);
    QCOMPARE(moved.count(), announced < 0 ? 0 : 1);
    QCOMPARE(moving.count(), announced < 0 ? 0 : 1);
    if (announced >= 0) {
        // rowsAboutToBeMoved carries (sourceParent, start, end, destinationParent,
        // destinationRow), so arguments 1, 2 and 4 are read.
        QCOMPARE(moving.first().at(1).toInt(), from);
        QCOMPARE(moving.first().at(2).toInt(), from);
        QCOMPARE(moving.first().at(4).toInt(), announced);
    }
}

void tst_QObjectListModel::removeAt_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("two from row 1") << 1 << 2 << QStringList({ "o0", "o3", "o4" });
    QTest::addRow("the last one") << 4 << 1 << QStringList({ "o0", "o1", "o2", "o3" });
    QTest::addRow("all") << 0 << 5 << QStringList();
    // Rows 3 to 5 run past the end, so that removal is refused whole rather than clamped. A
    // negative row or n of 0 also changes nothing.
    QTest::addRow("past the end") << 3 << 3 << QStringList({ "o0", "o1", "o2", "o3", "o4" });
    QTest::addRow("negative row") << -1 << 1 << QStringList({ "o0", "o1", "o2", "o3", "o4" });
    QTest::addRow("none") << 2 << 0 << QStringList({ "o0", "o1", "o2", "o3", "o4" });
}

void tst_QObjectListModel::removeAt()
{
    QFETCH(int, row);
    QFETCH(int, n);
    QFETCH(QStringList, expected);

    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy counted(m_model.get(), &QObjectListModel::countChanged);

    m_model->removeAt(row, n);

    QCOMPARE(rows(), expected);
    // Every accepted removal in these rows takes away at least one object, so a shrunken list
    // marks the rows where signals are expected.
    const bool changes = expected.size() < 5;
    QCOMPARE(counted.count(), changes ? 1 : 0);
    QCOMPARE(removed.count(), changes ? 1 : 0);
    if (changes) {
        QCOMPARE(removed.first().at(1).toInt(), row);
        // The last removed row is row + n - 1; "two from row 1" covers rows 1 to 2.
        QCOMPARE(removed.first().at(2).toInt(), row + n - 1);
    }
    // The model never deletes what it lists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Still five children after deferred deletions run, so the removed objects were neither
    // deleted nor reparented away from m_owner.
    QCOMPARE(m_owner->children().size(), 5);
}

void tst_QObjectListModel::takeAt()
{
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy counted(m_model.get(), &QObjectListModel::countChanged);

    QPointer<QObject> taken = m_model->takeAt(1);
    // After the first take only four rows remain, so row 4 is out of range and yields nullptr
    // without a signal.
    QCOMPARE(m_model->takeAt(4), nullptr);

    QCOMPARE(taken.data(), m_five.at(1));
    QCOMPARE(rows(), QStringList({ "o0", "o2", "o3", "o4" }));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 1);
    QCOMPARE(counted.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!taken.isNull());
    // The taken object survives deferred deletions and keeps m_owner as its parent; the caller
    // gets it back untouched.
    QCOMPARE(taken->parent(), m_owner.get());
}

void tst_QObjectListModel::clear()
{
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy counted(m_model.get(), &QObjectListModel::countChanged);

    m_model->clear();
    // The second clear() runs on an empty model and must emit nothing.
    m_model->clear();

    QCOMPARE(m_model->count(), 0);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 0);
    // One removal covers rows 0 to 4.
    QCOMPARE(removed.first().at(2).toInt(), 4);
    QCOMPARE(counted.count(), 1);
}

// Runs every private slot, with init() before and cleanup() after each. The .moc include is needed
// because the Q_OBJECT test class is declared in this .cpp.
QTEST_MAIN(tst_QObjectListModel)
#include "tst_qobjectlistmodel.moc"
