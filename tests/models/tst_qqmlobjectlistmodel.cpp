/*
 * Qt Test cases for QQmlObjectListModel<T>, whose roles come from T's Qt properties, and for
 * QQmlObjectListModelBase, whose slots QML calls with plain QObject pointers. init() builds two
 * ProbeModels of Item, each watched by a QAbstractItemModelTester. m_model has "title" as its
 * display role and "key" as its uid role; m_plain has neither. The tests check role numbering,
 * data and setData, how property change signals turn into dataChanged, lookup by uid, row
 * operations at their bounds, and calls made from a QML expression. They also check ownership: a
 * parentless appended item becomes the model's child and is deleted later on removal or with the
 * model, while an item with another parent is left alone. cleanup() runs deferred deletions so
 * removed items are gone before the next test.
 */
#include "models/QQmlObjectListModel.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// An item class with reserved property names in the middle and at the end:
// objectName 0, id 1 (reserved), title 2, score 3, key 4, index 5 (reserved), fixed 6.
class Item : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id MEMBER m_id NOTIFY idChanged)
    Q_PROPERTY(QString title MEMBER m_title NOTIFY titleChanged)
    Q_PROPERTY(double score MEMBER m_score NOTIFY scoreChanged)
    Q_PROPERTY(QString key MEMBER m_key NOTIFY keyChanged)
    Q_PROPERTY(int index MEMBER m_index NOTIFY indexChanged)
    Q_PROPERTY(QString fixed READ fixed CONSTANT)

public:
    // The parent defaults to nullptr, so items built by fill() and most tests are parentless and
    // the model adopts them. A key given here feeds the uid index.
    explicit Item(const QString &title, const QString &key = QString(), QObject *parent = nullptr)
        : QObject(parent), m_title(title), m_key(key)
    {
    }
    // A CONSTANT property with no setter, used to check that setData refuses role 263.
    QString fixed() const { return QStringLiteral("fixed"); }

signals:
    void idChanged();
    void titleChanged();
    void scoreChanged();
    void keyChanged();
    void indexChanged();

private:
    QString m_id;
    QString m_title;
    double m_score = 0;
    QString m_key;
    int m_index = 0;
};

// A QObject that is not an Item; the model must refuse it and leave its parent as it was.
class Other : public QObject
{
    Q_OBJECT
};

// The other names QML delegates reserve: objectName 0, model 1, modelData 2, after 3.
class ReservedItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int model READ zero CONSTANT)
    Q_PROPERTY(int modelData READ zero CONSTANT)
    Q_PROPERTY(int after READ zero CONSTANT)
public:
    // Feeds all three reserved names. Their values never matter, since none of them may become a
    // role.
    int zero() const { return 0; }
};

using ItemModel = QQmlObjectListModel<Item>;

namespace {

// Reaches rows that the model's own index() refuses, to probe data() at its bounds.
class ProbeModel : public ItemModel
{
public:
    using ItemModel::ItemModel;
    // createIndex performs no bounds check, so data() and setData() receive rows -1 and count as
    // real indexes.
    QModelIndex rawIndex(int row) const { return createIndex(row, 0); }
};

// No event loop runs between test steps, so objects given to deleteLater are only deleted when
// this delivers the queued DeferredDelete events.
void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class tst_QQmlObjectListModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roleNames_data();
    void roleNames();
    void modelNamesAreReserved();
    void roleForName_data();
    void roleForName();
    void data_data();
    void data();
    void setData_data();
    void setData();
    void changeRelay_data();
    void changeRelay();
    void removedItemIsNoLongerRelayed();

    void insert_data();
    void insert();
    void move_data();
    void move();
    void removeByIndexAndItem();
    void clear();
    void getters();
    void uidIndex();
    void toVarArray();
    void callsFromQml_data();
    void callsFromQml();

    void ownership_data();
    void ownership();
    void adoptedItemsDieWithModel();
    void removedItemInsertedAgainStaysAlive();
    void itemListedTwiceSurvivesRemovalOfOneRow();

private:
    // Fills the model with items t0 .. t{n-1} (keys k0 ..), adopted by it.
    void fill(int n);
    QStringList titles() const;

    std::unique_ptr<ProbeModel> m_model;   // display role "title", uid role "key"
    std::unique_ptr<ProbeModel> m_plain;   // neither
    // One tester per model, held in a vector so both can be dropped before either model is
    // destroyed.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

void tst_QQmlObjectListModel::init()
{
    // A null parent leaves the unique_ptr as the model's sole owner.
    m_model = std::make_unique<ProbeModel>(nullptr, "title", "key");
    m_plain = std::make_unique<ProbeModel>();
    for (QAbstractItemModel *model : { static_cast<QAbstractItemModel *>(m_model.get()),
                                       static_cast<QAbstractItemModel *>(m_plain.get()) })
        m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::QtTest));
}

void tst_QQmlObjectListModel::cleanup()
{
    // Testers go first so none watches a model being destroyed. Destroying the models deletes
    // their adopted children. The final drain deletes items removed during the test.
    m_testers.clear();
    m_model.reset();
    m_plain.reset();
    runDeferredDeletes();
}

void tst_QQmlObjectListModel::fill(int n)
{
    for (int i = 0; i < n; ++i)
        m_model->append(new Item(QStringLiteral("t%1").arg(i), QStringLiteral("k%1").arg(i)));
}

// Reads titles through the meta-object, because m_title is private to Item.
QStringList tst_QQmlObjectListModel::titles() const
{
    QStringList result;
    for (int row = 0; row < m_model->rowCount(); ++row)
        result << m_model->get(row)->property("title").toString();
    return result;
}

using Roles = QHash<int, QByteArray>;

void tst_QQmlObjectListModel::roleNames_data()
{
    QTest::addColumn<bool>("withDisplay");
    QTest::addColumn<Roles>("expected");

    // The qtObject role 256 holds the item itself. Each property gets role 257 plus its index, so
    // objectName is 257, title 259 and fixed 263. Roles 258 and 262, for the reserved id and
    // index, are skipped.
    const Roles common { { 256, "qtObject" }, { 257, "objectName" }, { 259, "title" },
                         { 260, "score" }, { 261, "key" }, { 263, "fixed" } };
    Roles withDisplay = common;
    // Role 0, Qt::DisplayRole, appears only on a model given a display property.
    withDisplay.insert(0, "display");
    QTest::addRow("display role") << true << withDisplay;
    QTest::addRow("no display role") << false << common;
}

void tst_QQmlObjectListModel::roleNames()
{
    QFETCH(bool, withDisplay);
    QFETCH(Roles, expected);

    QCOMPARE((withDisplay ? m_model : m_plain)->roleNames(), expected);
}

void tst_QQmlObjectListModel::modelNamesAreReserved()
{
    QQmlObjectListModel<ReservedItem> model;
    // The reserved names model and modelData, at property indexes 1 and 2, leave roles 258 and 259
    // unused; "after" keeps its own number, 260.
    const Roles expected { { 256, "qtObject" }, { 257, "objectName" }, { 260, "after" } };
    QCOMPARE(model.roleNames(), expected);
}

void tst_QQmlObjectListModel::roleForName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("role");

    QTest::addRow("qtObject") << QByteArray("qtObject") << 256;
    QTest::addRow("objectName") << QByteArray("objectName") << 257;
    QTest::addRow("after a reserved name") << QByteArray("title") << 259;
    QTest::addRow("display") << QByteArray("display") << 0;
    // A reserved name maps to -1, the same answer as a name that does not exist.
    QTest::addRow("reserved id") << QByteArray("id") << -1;
    QTest::addRow("reserved index") << QByteArray("index") << -1;
    QTest::addRow("unknown") << QByteArray("nothing") << -1;
}

void tst_QQmlObjectListModel::roleForName()
{
    QFETCH(QByteArray, name);
    QFETCH(int, role);

    QCOMPARE(m_model->roleForName(name), role);
}

void tst_QQmlObjectListModel::data_data()
{
    QTest::addColumn<bool>("plain");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");   // invalid: no value

    // On m_model the display role reads the title. On m_plain it gives an invalid value, as do the
    // reserved role 258, the unknown role 999, and rows -1 and 3 with three items.
    QTest::addRow("title") << false << 1 << 259 << QVariant("t1");
    QTest::addRow("score") << false << 1 << 260 << QVariant(0.0);
    QTest::addRow("display") << false << 1 << 0 << QVariant("t1");
    QTest::addRow("display without display role") << true << 1 << 0 << QVariant();
    QTest::addRow("reserved number") << false << 1 << 258 << QVariant();
    QTest::addRow("unknown role") << false << 1 << 999 << QVariant();
    QTest::addRow("row -1") << false << -1 << 259 << QVariant();
    QTest::addRow("row count") << false << 3 << 259 << QVariant();
}

void tst_QQmlObjectListModel::data()
{
    QFETCH(bool, plain);
    QFETCH(int, row);
    QFETCH(int, role);
    QFETCH(QVariant, expected);

    ProbeModel *model = plain ? m_plain.get() : m_model.get();
    // Three items without keys, so rows 0 to 2 exist and row 3 equals the count.
    for (int i = 0; i < 3; ++i)
        model->append(new Item(QStringLiteral("t%1").arg(i)));

    QCOMPARE(model->data(model->rawIndex(row), role), expected);
}

void tst_QQmlObjectListModel::setData_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("title");       // the item's title afterwards
    QTest::addColumn<int>("changes");         // data changes reported

    // Title and display both write the title and report one change. The item role 256, the
    // reserved role 258 and the read-only role 263 are refused, as is row 1 when only one item
    // exists.
    QTest::addRow("title") << 0 << 259 << true << "new" << 1;
    QTest::addRow("display") << 0 << 0 << true << "new" << 1;
    QTest::addRow("item role") << 0 << 256 << false << "t0" << 0;
    QTest::addRow("reserved number") << 0 << 258 << false << "t0" << 0;
    QTest::addRow("read-only property") << 0 << 263 << false << "t0" << 0;
    QTest::addRow("row count") << 1 << 259 << false << "t0" << 0;
}

void tst_QQmlObjectListModel::setData()
{
    QFETCH(int, row);
    QFETCH(int, role);
    QFETCH(bool, result);
    QFETCH(QString, title);
    QFETCH(int, changes);

    fill(1);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    // setData's return value must match whether the title actually changed.
    QCOMPARE(m_model->setData(m_model->rawIndex(row), QStringLiteral("new"), role), result);
    QCOMPARE(m_model->first()->property("title").toString(), title);
    QCOMPARE(changed.count(), changes);
}

void tst_QQmlObjectListModel::changeRelay_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVector<int>>("roles");   // empty: nothing reported

    // A title change reports its own role and the display role, as {259, 0}. The id property has
    // no role, so its change is not reported at all. objectName is reported under 257 through its
    // built-in notify signal.
    QTest::addRow("display property") << QByteArray("title") << QVariant("x") << QVector<int>({ 259, 0 });
    QTest::addRow("other property") << QByteArray("score") << QVariant(3.5) << QVector<int>({ 260 });
    QTest::addRow("uid property") << QByteArray("key") << QVariant("kx") << QVector<int>({ 261 });
    QTest::addRow("reserved property") << QByteArray("id") << QVariant("x") << QVector<int>();
    QTest::addRow("objectName") << QByteArray("objectName") << QVariant("x") << QVector<int>({ 257 });
}

void tst_QQmlObjectListModel::changeRelay()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QVector<int>, roles);

    fill(3);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    m_model->get(1)->setProperty(property.constData(), value);

    // Exactly one dataChanged per property change, starting and ending at the changed item's row.
    QCOMPARE(changed.count(), roles.isEmpty() ? 0 : 1);
    if (!roles.isEmpty()) {
        QCOMPARE(changed.first().at(0).toModelIndex(), m_model->index(1));
        QCOMPARE(changed.first().at(1).toModelIndex(), m_model->index(1));
        QCOMPARE(changed.first().at(2).value<QVector<int>>(), roles);
    }
}

void tst_QQmlObjectListModel::removedItemIsNoLongerRelayed()
{
    QObject owner;
    // Given a parent so the model leaves it alone; it still exists after removal and can emit
    // changes.
    auto *item = new Item("mine", QString(), &owner);
    m_model->append(item);
    // Removal must disconnect the item's signals; a later change may no longer reach the model.
    m_model->remove(item);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    item->setProperty("title", "changed");

    QCOMPARE(changed.count(), 0);
}

void tst_QQmlObjectListModel::insert_data()
{
    QTest::addColumn<QString>("what");   // "item", "other" (another class) or "none"
    QTest::addColumn<int>("row");        // -2: append, -3: prepend
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("append") << "item" << -2 << QStringList({ "t0", "t1", "t2", "new" });
    QTest::addRow("prepend") << "item" << -3 << QStringList({ "new", "t0", "t1", "t2" });
    QTest::addRow("insert at 1") << "item" << 1 << QStringList({ "t0", "new", "t1", "t2" });
    QTest::addRow("insert at count") << "item" << 3 << QStringList({ "t0", "t1", "t2", "new" });
    QTest::addRow("insert past count") << "item" << 4 << QStringList({ "t0", "t1", "t2" });
    QTest::addRow("insert at -1") << "item" << -1 << QStringList({ "t0", "t1", "t2" });
    QTest::addRow("append another class") << "other" << -2 << QStringList({ "t0", "t1", "t2" });
    QTest::addRow("insert another class") << "other" << 1 << QStringList({ "t0", "t1", "t2" });
    QTest::addRow("append none") << "none" << -2 << QStringList({ "t0", "t1", "t2" });
    QTest::addRow("prepend none") << "none" << -3 << QStringList({ "t0", "t1", "t2" });
}

// Through the QML-facing slots, as QML calls them.
void tst_QQmlObjectListModel::insert()
{
    QFETCH(QString, what);
    QFETCH(int, row);
    QFETCH(QStringList, expected);

    fill(3);
    // Holds the new object until the model adopts it, so a refused object is freed when the test
    // ends. It stays empty for "none", which passes nullptr.
    std::unique_ptr<QObject> object;
    if (what == "item")
        object.reset(new Item("new"));
    else if (what == "other")
        object.reset(new Other);
    // Watches the object after its unique_ptr lets go and tells whether a refused one is still
    // alive.
    QPointer<QObject> watched = object.get();
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy counted(m_model.get(), &QQmlObjectListModelBase::countChanged);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    // Calls go through the base class with plain QObject pointers, as QML calls them, so the model
    // itself must reject objects that are not Items.
    QQmlObjectListModelBase *base = m_model.get();
    if (row == -2)
        base->append(object.get());
    else if (row == -3)
        base->prepend(object.get());
    else
        base->insert(row, object.get());

    QCOMPARE(titles(), expected);
    QCOMPARE(m_model->count(), expected.size());
    // Only an accepted insert brings the three rows to four.
    const bool added = expected.size() == 4;
    QCOMPARE(inserted.count(), added ? 1 : 0);
    QCOMPARE(counted.count(), added ? 1 : 0);
    if (added) {
        QCOMPARE(inserted.first().at(1).toInt(), expected.indexOf("new"));
        QCOMPARE(watched->parent(), m_model.get());
        // Released because the model now parents the object; leaving it in the unique_ptr would
        // delete the model's child a second time.
        object.release();   // the model's now
        // The new row relays its changes too.
        watched->setProperty("score", 1.0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), expected.indexOf("new"));
    } else if (watched) {
        // A refused object must also keep its missing parent.
        QCOMPARE(watched->parent(), nullptr);
    }
}

void tst_QQmlObjectListModel::move_data()
{
    QTest::addColumn<int>("idx");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("announced");   // destination row told to views; -1: no move
    QTest::addColumn<QStringList>("expected");

    // Destinations follow the beginMoveRows rule: a downward move announces pos + 1, so moving 1
    // to 3 announces 4. Position 5 equals the count and is refused, as are index -1 and a move
    // onto itself.
    QTest::addRow("1 down to 3") << 1 << 3 << 4 << QStringList({ "t0", "t2", "t3", "t1", "t4" });
    QTest::addRow("3 up to 1") << 3 << 1 << 1 << QStringList({ "t0", "t3", "t1", "t2", "t4" });
    QTest::addRow("0 to last") << 0 << 4 << 5 << QStringList({ "t1", "t2", "t3", "t4", "t0" });
    QTest::addRow("last to 0") << 4 << 0 << 0 << QStringList({ "t4", "t0", "t1", "t2", "t3" });
    QTest::addRow("onto itself") << 2 << 2 << -1 << QStringList({ "t0", "t1", "t2", "t3", "t4" });
    QTest::addRow("to count") << 1 << 5 << -1 << QStringList({ "t0", "t1", "t2", "t3", "t4" });
    QTest::addRow("from -1") << -1 << 2 << -1 << QStringList({ "t0", "t1", "t2", "t3", "t4" });
}

void tst_QQmlObjectListModel::move()
{
    QFETCH(int, idx);
    QFETCH(int, pos);
    QFETCH(int, announced);
    QFETCH(QStringList, expected);

    fill(5);
    QSignalSpy moving(m_model.get(), &QAbstractItemModel::rowsAboutToBeMoved);
    QSignalSpy counted(m_model.get(), &QQmlObjectListModelBase::countChanged);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    // Calls the base class's move slot, the one QML reaches.
    static_cast<QQmlObjectListModelBase *>(m_model.get())->move(idx, pos);

    QCOMPARE(titles(), expected);
    QCOMPARE(counted.count(), 0);
    QCOMPARE(moving.count(), announced < 0 ? 0 : 1);
    if (announced < 0)
        return;
    QCOMPARE(moving.first().at(1).toInt(), idx);
    QCOMPARE(moving.first().at(2).toInt(), idx);
    QCOMPARE(moving.first().at(4).toInt(), announced);
    // Change reports follow the moved item to its new row.
    m_model->get(pos)->setProperty("score", 2.0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), pos);
}

void tst_QQmlObjectListModel::removeByIndexAndItem()
{
    fill(4);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy counted(m_model.get(), &QQmlObjectListModelBase::countChanged);
    QQmlObjectListModelBase *base = m_model.get();
    Other other;
    Item stranger("stranger");

    // With four rows, row 4 is out of range. Each of these five calls must do nothing and emit
    // nothing.
    base->remove(4);
    base->remove(-1);
    base->remove(&other);
    base->remove(&stranger);
    base->remove(static_cast<QObject *>(nullptr));
    QCOMPARE(removed.count(), 0);

    // Removing t2 by item and then row 0 (t0) leaves t1 and t3.
    base->remove(m_model->get(2));
    base->remove(0);

    QCOMPARE(titles(), QStringList({ "t1", "t3" }));
    QCOMPARE(removed.count(), 2);
    QCOMPARE(removed.at(0).at(1).toInt(), 2);
    QCOMPARE(removed.at(1).at(1).toInt(), 0);
    QCOMPARE(counted.count(), 2);
    QCOMPARE(m_model->count(), 2);
}

void tst_QQmlObjectListModel::clear()
{
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy counted(m_model.get(), &QQmlObjectListModelBase::countChanged);
    m_model->clear();
    // Clearing an empty model emits neither removal nor count signals.
    QCOMPARE(removed.count(), 0);
    QCOMPARE(counted.count(), 0);

    fill(3);
    // Drops the countChanged signals that fill() emitted, so only the one from clear() is counted.
    counted.clear();
    m_model->clear();

    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 0);
    QCOMPARE(removed.first().at(2).toInt(), 2);
    QCOMPARE(counted.count(), 1);
    QCOMPARE(m_model->count(), 0);
    QCOMPARE(m_model->size(), 0);
    QVERIFY(m_model->isEmpty());
    // Clearing also empties the uid index, so k1 no longer finds an item.
    QCOMPARE(m_model->get(QStringLiteral("k1")), nullptr);
}

void tst_QQmlObjectListModel::getters()
{
    // getFirst() and getLast() return nullptr on an empty model.
    QCOMPARE(m_model->getFirst(), nullptr);
    QCOMPARE(m_model->getLast(), nullptr);

    fill(3);
    Other other;
    QCOMPARE(m_model->get(0)->property("title").toString(), QStringLiteral("t0"));
    QCOMPARE(m_model->get(-1), nullptr);
    QCOMPARE(m_model->get(3), nullptr);
    QCOMPARE(m_model->getFirst(), m_model->get(0));
    QCOMPARE(m_model->getLast(), m_model->get(2));
    QCOMPARE(m_model->indexOf(m_model->get(2)), 2);
    QCOMPARE(m_model->indexOf(&other), -1);
    QVERIFY(m_model->contains(m_model->get(1)));
    QVERIFY(!m_model->contains(&other));
}

void tst_QQmlObjectListModel::uidIndex()
{
    fill(3);
    QObject *second = m_model->get(1);
    // Lookup by key finds an item; an empty key never does.
    QCOMPARE(m_model->get(QStringLiteral("k1")), second);
    QCOMPARE(m_model->get(QString()), nullptr);

    // The index follows key changes: the old key stops matching and the new key finds the same
    // item.
    second->setProperty("key", "renamed");
    QCOMPARE(m_model->get(QStringLiteral("k1")), nullptr);
    QCOMPARE(m_model->get(QStringLiteral("renamed")), second);

    // An emptied key removes the item from the index.
    second->setProperty("key", QString());
    QCOMPARE(m_model->get(QStringLiteral("renamed")), nullptr);

    m_model->remove(0);
    // After row 0 is removed, its key is gone and k2 still finds its item at its new row 1.
    QCOMPARE(m_model->get(QStringLiteral("k0")), nullptr);
    QCOMPARE(m_model->get(QStringLiteral("k2")), m_model->get(1));

    // Without a uid role nothing is indexed.
    m_plain->append(new Item("t", "k"));
    QCOMPARE(m_plain->get(QStringLiteral("k")), nullptr);
}

void tst_QQmlObjectListModel::toVarArray()
{
    fill(3);
    const QVariantList list = m_model->toVarArray();

    QCOMPARE(list.size(), 3);
    for (int row = 0; row < 3; ++row) {
        // Each element is typed Item*, not QObject*, so QML sees the item's own properties.
        QCOMPARE(list.at(row).userType(), qMetaTypeId<Item *>());
        QCOMPARE(list.at(row).value<Item *>(), m_model->get(row));
    }
}

void tst_QQmlObjectListModel::callsFromQml_data()
{
    QTest::addColumn<QString>("expression");   // evaluated with the three-item model as "list"
    QTest::addColumn<QString>("expected");

    QTest::addRow("count") << "list.count" << "3";
    QTest::addRow("get by row") << "list.get(1).title" << "t1";
    QTest::addRow("get by uid") << "list.get('k2').title" << "t2";
    QTest::addRow("get outside") << "list.get(3)" << "null";
    QTest::addRow("first and last") << "list.getFirst().title + list.getLast().title" << "t0t2";
    QTest::addRow("role for name") << "list.roleForName('title')" << "259";
    QTest::addRow("index of") << "list.indexOf(list.get(2))" << "2";
    QTest::addRow("contains") << "list.contains(list.get(2))" << "true";
    QTest::addRow("array") << "list.toVarArray().map(function(i) { return i.title })" << "t0,t1,t2";
    // The expected text joins a title with the count. After remove(0), row 0 is t1 and 2 rows
    // remain, giving "t12". Removing get(1) leaves t2 at row 1, giving "t22". Inserting get(2) at
    // row 1 lists that item twice, giving a count of 4.
    QTest::addRow("remove by row") << "(list.remove(0), list.get(0).title + list.count)" << "t12";
    QTest::addRow("remove by item") << "(list.remove(list.get(1)), list.get(1).title + list.count)" << "t22";
    QTest::addRow("move") << "(list.move(0, 2), list.get(2).title)" << "t0";
    QTest::addRow("insert") << "(list.insert(1, list.get(2)), list.count)" << "4";
}

void tst_QQmlObjectListModel::callsFromQml()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);

    fill(3);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("list"),
                                             static_cast<QQmlObjectListModelBase *>(m_model.get()));
    // String() turns numbers, booleans, null and arrays into text; the mapped array joins as
    // "t0,t1,t2".
    QQmlExpression call(engine.rootContext(), nullptr, "String(" + expression + ")");

    QCOMPARE(call.evaluate().toString(), expected);
    // A failed call would still give a string, so the error is checked on its own and printed when
    // present.
    QVERIFY2(!call.hasError(), qPrintable(call.error().toString()));
}

void tst_QQmlObjectListModel::ownership_data()
{
    QTest::addColumn<bool>("adopted");
    QTest::addColumn<QString>("how");   // "index", "item" or "clear"

    for (const char *how : { "index", "item", "clear" }) {
        QTest::addRow("adopted, remove by %s", how) << true << how;
        QTest::addRow("foreign, remove by %s", how) << false << how;
    }
}

void tst_QQmlObjectListModel::ownership()
{
    QFETCH(bool, adopted);
    QFETCH(QString, how);

    QObject owner;
    // One item first, so the item under test sits at row 1 and remove(1) reaches it.
    fill(1);
    QPointer<Item> item = new Item("it", QString(), adopted ? nullptr : &owner);
    m_model->append(item);
    // Only a parentless item is taken over by the model; one with a parent keeps that parent.
    QCOMPARE(item->parent(), adopted ? static_cast<QObject *>(m_model.get()) : &owner);

    if (how == "index")
        m_model->remove(1);
    else if (how == "item")
        m_model->remove(item.data());
    else
        m_model->clear();

    // Valid until control returns to the event loop.
    QVERIFY(!item.isNull());
    runDeferredDeletes();
    // Once the queue runs, an adopted item is gone; a foreign one survives with its parent
    // unchanged.
    QCOMPARE(item.isNull(), adopted);
    if (!adopted)
        QCOMPARE(item->parent(), &owner);
}

void tst_QQmlObjectListModel::adoptedItemsDieWithModel()
{
    QObject owner;
    QPointer<Item> adopted = new Item("adopted");
    QPointer<Item> foreign = new Item("foreign", QString(), &owner);
    m_model->append(adopted);
    m_model->append(foreign);

    // Testers go first so none watches the model while it is destroyed.
    m_testers.clear();
    m_model.reset();

    // The adopted item dies as a child of the model at once, with no deferred deletion needed. The
    // foreign item is untouched.
    QVERIFY(adopted.isNull());
    QVERIFY(!foreign.isNull());
}

// Taking an item out and putting it back (as a move done by hand) must not lose it.
void tst_QQmlObjectListModel::removedItemInsertedAgainStaysAlive()
{
    fill(3);
    QPointer<QObject> item = m_model->get(0);

    // Removing an adopted item queues its deletion. Inserting it again before the queue runs must
    // keep it alive.
    m_model->remove(0);
    m_model->insert(2, item.data());
    runDeferredDeletes();

    QVERIFY(!item.isNull());
    QCOMPARE(titles(), QStringList({ "t1", "t2", "t0" }));
    // Re-listed, the item is also found again by its key, k0.
    QCOMPARE(m_model->get(QStringLiteral("k0")), item.data());
}

void tst_QQmlObjectListModel::itemListedTwiceSurvivesRemovalOfOneRow()
{
    fill(1);
    QPointer<QObject> item = m_model->get(0);
    // The same adopted item is now listed at rows 0 and 1.
    m_model->append(item.data());
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    // Removing one row must not delete an item still listed in another row.
    m_model->remove(0);
    runDeferredDeletes();

    QVERIFY(!item.isNull());
    QCOMPARE(m_model->get(0), item.data());
    // The key index still maps k0 to the item that remains listed.
    QCOMPARE(m_model->get(QStringLiteral("k0")), item.data());
    item->setProperty("score", 4.0);
    // Its changes are still relayed, once for the one row left.
    QCOMPARE(changed.count(), 1);
}

// Runs every private slot, with init() before and cleanup() after each. The .moc include is needed
// because several Q_OBJECT classes are declared in this .cpp.
QTEST_MAIN(tst_QQmlObjectListModel)
#include "tst_qqmlobjectlistmodel.moc"
