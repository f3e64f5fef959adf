/*
 * Keeps a plain list of QObject pointers and announces every change to attached views through the
 * matching begin/end calls of QAbstractListModel, made around the change to the list. Each call
 * that changes the row count then emits countChanged. replace() and move() keep the count, so they
 * emit no countChanged. data() answers only ObjectRole, and get() also pins the object to C++
 * ownership before QML sees it.
 */
#include "models/QObjectListModel.h"

#include <QQmlEngine>

QObjectListModel::QObjectListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

QObjectListModel::QObjectListModel(const QList<QObject *> &objects, QObject *parent)
    : QAbstractListModel(parent)
    , m_objects(objects)
{
}

int QObjectListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children of their own.
    return parent.isValid() ? 0 : m_objects.size();
}

QVariant QObjectListModel::data(const QModelIndex &index, int role) const
{
    // Any other role, Qt::DisplayRole included, gives an invalid QVariant.
    if (role != ObjectRole || !isRow(index.row()))
        return QVariant();
    return QVariant::fromValue(m_objects.at(index.row()));
}

QHash<int, QByteArray> QObjectListModel::roleNames() const
{
    return { { ObjectRole, QByteArrayLiteral("model") } };
}

QList<QObject *> QObjectListModel::objectList() const
{
    return m_objects;
}

// A reset is followed by dataChanged over every row when the list is not empty. countChanged is
// emitted only when the size differs, so replacing three objects with three others emits none.
void QObjectListModel::setObjectList(const QList<QObject *> &objects)
{
    const int oldCount = m_objects.size();
    beginResetModel();
    // When the argument already shares the list's data, the contents are identical and the
    // assignment is skipped.
    if (!m_objects.isSharedWith(objects))
        m_objects = objects;
    endResetModel();
    if (!m_objects.isEmpty())
        emit dataChanged(index(0), index(m_objects.size() - 1));
    if (m_objects.size() != oldCount)
        emit countChanged();
}

QObject *QObjectListModel::at(int i) const
{
    return isRow(i) ? m_objects.at(i) : nullptr;
}

int QObjectListModel::count() const
{
    return m_objects.size();
}

// Neither null pointers nor objects already listed are rejected; each simply becomes another row.
void QObjectListModel::append(QObject *object)
{
    beginInsertRows(QModelIndex(), m_objects.size(), m_objects.size());
    m_objects.append(object);
    endInsertRows();
    emit countChanged();
}

void QObjectListModel::append(const QList<QObject *> &objects)
{
    if (objects.isEmpty())
        return;
    // With 2 rows, appending 3 objects announces rows 2 to 4.
    beginInsertRows(QModelIndex(), m_objects.size(), m_objects.size() + objects.size() - 1);
    m_objects.append(objects);
    endInsertRows();
    emit countChanged();
}

void QObjectListModel::insert(int i, QObject *object)
{
    // i equal to the size is accepted and appends at the end.
    if (i < 0 || i > m_objects.size())
        return;
    beginInsertRows(QModelIndex(), i, i);
    m_objects.insert(i, object);
    endInsertRows();
    emit countChanged();
}

void QObjectListModel::insert(int i, const QList<QObject *> &objects)
{
    if (objects.isEmpty() || i < 0 || i > m_objects.size())
        return;
    // For [A, B], insert(1, [X, Y]) first puts Y at row 1 (A, Y, B), then X at row 1, giving A, X,
    // Y, B.
    beginInsertRows(QModelIndex(), i, i + objects.size() - 1);
    // Inserting from the last to the first at the same row keeps the given order.
    for (int k = objects.size() - 1; k >= 0; --k)
        m_objects.insert(i, objects.at(k));
    endInsertRows();
    emit countChanged();
}

void QObjectListModel::replace(int i, QObject *object)
{
    if (!isRow(i))
        return;
    // The previous object is dropped from the list without being deleted.
    m_objects[i] = object;
    emit dataChanged(index(i), index(i));
}

void QObjectListModel::move(int from, int to)
{
    if (!isRow(from) || !isRow(to))
        return;
    // Views count the destination before the move, the list after it.
    const int destination = from < to ? to + 1 : to;
    // For from 1 and to 3, the destination is 4. When from equals to, the destination equals from,
    // which beginMoveRows rejects, so nothing moves and nothing is emitted.
    if (!beginMoveRows(QModelIndex(), from, from, QModelIndex(), destination))
        return;
    m_objects.move(from, to);
    endMoveRows();
}

void QObjectListModel::removeAt(int i, int n)
{
    // With 5 rows, removeAt(3, 2) removes rows 3 and 4, while removeAt(4, 2) is rejected as a
    // whole.
    if (i < 0 || n <= 0 || i + n > m_objects.size())
        return;
    beginRemoveRows(QModelIndex(), i, i + n - 1);
    m_objects.erase(m_objects.begin() + i, m_objects.begin() + i + n);
    endRemoveRows();
    emit countChanged();
}

QObject *QObjectListModel::takeAt(int i)
{
    if (!isRow(i))
        return nullptr;
    beginRemoveRows(QModelIndex(), i, i);
    QObject *object = m_objects.takeAt(i);
    endRemoveRows();
    emit countChanged();
    return object;
}

void QObjectListModel::clear()
{
    if (m_objects.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, m_objects.size() - 1);
    m_objects.clear();
    endRemoveRows();
    emit countChanged();
}

QObject *QObjectListModel::get(int i) const
{
    QObject *object = at(i);
    // An object without a parent that a method call hands to QML would otherwise become the
    // JavaScript engine's, and its garbage collector would delete it while it is still listed.
    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

bool QObjectListModel::isRow(int i) const
{
    return i >= 0 && i < m_objects.size();
}
