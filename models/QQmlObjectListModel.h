#pragma once

#include "models/QQmlObjectListModelBase.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QSet>
#include <QVector>

// A list model of T items (T derives from QObject and has Q_OBJECT) whose roles are T's
// properties, so that a QML delegate binds to each item property by name:
//
//   0          "display"   the property named by displayRole, when one is given
//   256        "qtObject"  the item itself
//   257 + i    the name of T's property i (objectName is property 0)
//
// Reserved names ("id", "index", "class", "model", "modelData") get no role but still use
// up their number. When an item emits a property's notify signal, the model reports a data
// change for the item's row and that role (and the display role when it is that property).
// With a uid role, items can be looked up by the value of that property.
//
// Ownership: an item without a parent when it is inserted becomes the model's child and is
// deleted (later, from the event loop) when it leaves the model; an item that came with a
// parent of its own is never deleted by the model.
//
// Rows outside the list are ignored: operations then change nothing, getters return none.
template <class T>
class QQmlObjectListModel : public QQmlObjectListModelBase
{
public:
    explicit QQmlObjectListModel(QObject *parent = nullptr,
                                 const QByteArray &displayRole = QByteArray(),
                                 const QByteArray &uidRole = QByteArray())
        : QQmlObjectListModelBase(parent)
        , m_uidRoleName(uidRole)
        , m_displayRoleName(displayRole)
        , m_itemMetaObject(T::staticMetaObject)
    {
        const QSet<QByteArray> &reserved = reservedNames();
        m_changeHandler = metaObject()->method(
            metaObject()->indexOfSlot("onItemPropertyChanged()"));
        if (!m_displayRoleName.isEmpty())
            m_roles.insert(Qt::DisplayRole, QByteArrayLiteral("display"));
        m_roles.insert(ItemRole, QByteArrayLiteral("qtObject"));
        for (int i = 0; i < m_itemMetaObject.propertyCount(); ++i) {
            const QMetaProperty property = m_itemMetaObject.property(i);
            const QByteArray name(property.name());
            if (reserved.contains(name))
                continue;
            const int role = FirstPropertyRole + i;
            m_roles.insert(role, name);
            if (property.hasNotifySignal())
                m_signalIndexToRole.insert(property.notifySignalIndex(), role);
        }
    }

    // Item-model interface.

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A flat list: rows have no children of their own.
        return parent.isValid() ? 0 : m_items.size();
    }

    QHash<int, QByteArray> roleNames() const override
    {
        return m_roles;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        T *item = itemAt(index.row());
        const QByteArray name = roleName(role);
        if (!item || name.isEmpty())
            return QVariant();
        if (role == ItemRole)
            return QVariant::fromValue(static_cast<QObject *>(item));
        return item->property(name.constData());
    }

    // The change is reported through the item's notify signal, not here.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        T *item = itemAt(index.row());
        const QByteArray name = roleName(role);
        if (!item || role == ItemRole || name.isEmpty())
            return false;
        return item->setProperty(name.constData(), value);
    }

    // Typed interface for C++ callers.

    void append(T *item) { insert(m_items.size(), item); }
    void prepend(T *item) { insert(0, item); }

    void insert(int idx, T *item)
    {
        if (!item || idx < 0 || idx > m_items.size())
            return;
        beginInsertRows(QModelIndex(), idx, idx);
        m_items.insert(idx, item);
        reference(item);
        endInsertRows();
        updateCount();
    }

    void remove(T *item) { remove(indexOf(item)); }
    int indexOf(T *item) const { return m_items.indexOf(item); }
    bool contains(T *item) const { return m_items.contains(item); }
    T *first() const { return m_items.isEmpty() ? nullptr : m_items.first(); }
    T *last() const { return m_items.isEmpty() ? nullptr : m_items.last(); }

    // QML-facing interface.

    int size() const override { return m_announcedCount; }
    int count() const override { return m_announcedCount; }
    bool isEmpty() const override { return m_items.isEmpty(); }
    bool contains(QObject *item) const override { return contains(qobject_cast<T *>(item)); }
    int indexOf(QObject *item) const override { return indexOf(qobject_cast<T *>(item)); }

    int roleForName(const QByteArray &name) const override
    {
        return m_roles.key(name, -1);
    }

    void clear() override
    {
        if (m_items.isEmpty())
            return;
        beginRemoveRows(QModelIndex(), 0, m_items.size() - 1);
        for (T *item : qAsConst(m_items))
            release(item);
        m_items.clear();
        endRemoveRows();
        updateCount();
    }

    void append(QObject *item) override { append(qobject_cast<T *>(item)); }
    void prepend(QObject *item) override { prepend(qobject_cast<T *>(item)); }
    void insert(int idx, QObject *item) override { insert(idx, qobject_cast<T *>(item)); }

    // Moves the item at row idx so that it ends up at row pos.
    void move(int idx, int pos) override
    {
        if (idx == pos || !isRow(idx) || !isRow(pos))
            return;
        // Views count the destination before the move, the list after it.
        beginMoveRows(QModelIndex(), idx, idx, QModelIndex(), idx < pos ? pos + 1 : pos);
        m_items.move(idx, pos);
        endMoveRows();
    }

    void remove(QObject *item) override { remove(qobject_cast<T *>(item)); }

    void remove(int idx) override
    {
        if (!isRow(idx))
            return;
        beginRemoveRows(QModelIndex(), idx, idx);
        T *item = m_items.takeAt(idx);
        // An item listed twice stays connected and alive while one of its rows remains.
        if (!m_items.contains(item))
            release(item);
        endRemoveRows();
        updateCount();
    }

    QObject *get(int idx) const override { return itemAt(idx); }
    QObject *get(const QString &uid) const override { return m_indexByUid.value(uid, nullptr); }
    QObject *getFirst() const override { return first(); }
    QObject *getLast() const override { return last(); }

    QVariantList toVarArray() const override
    {
        QVariantList list;
        list.reserve(m_items.size());
        for (T *item : m_items)
            list.append(QVariant::fromValue(item));
        return list;
    }

protected:
    void onItemPropertyChanged() override
    {
        T *item = qobject_cast<T *>(sender());
        const int row = m_items.indexOf(item);
        const int role = m_signalIndexToRole.value(senderSignalIndex(), -1);
        if (row >= 0 && role >= 0) {
            QVector<int> roles { role };
            if (m_roles.value(role) == m_displayRoleName)
                roles.append(Qt::DisplayRole);
            const QModelIndex changed = index(row, 0);
            emit dataChanged(changed, changed, roles);
        }
        if (item && !m_uidRoleName.isEmpty() && m_roles.value(role) == m_uidRoleName) {
            unregisterUid(item);
            registerUid(item);
        }
    }

private:
    static constexpr int ItemRole = Qt::UserRole;
    static constexpr int FirstPropertyRole = Qt::UserRole + 1;

    // One set per instantiation, built on first use; thread-safe as a function-local static.
    static const QSet<QByteArray> &reservedNames()
    {
        static const QSet<QByteArray> names {
            QByteArrayLiteral("id"), QByteArrayLiteral("index"), QByteArrayLiteral("class"),
            QByteArrayLiteral("model"), QByteArrayLiteral("modelData")
        };
        return names;
    }

    bool isRow(int row) const { return row >= 0 && row < m_items.size(); }
    T *itemAt(int row) const { return isRow(row) ? m_items.at(row) : nullptr; }

    QByteArray roleName(int role) const
    {
        return role == Qt::DisplayRole ? m_displayRoleName : m_roles.value(role);
    }

    void reference(T *item)
    {
        if (!item->parent())
            item->setParent(this);
        else if (item->parent() == this)
            // Our own item coming back before the event loop ran: keep it.
            QCoreApplication::removePostedEvents(item, QEvent::DeferredDelete);
        for (auto it = m_signalIndexToRole.cbegin(); it != m_signalIndexToRole.cend(); ++it)
            connect(item, item->metaObject()->method(it.key()), this, m_changeHandler,
                    Qt::UniqueConnection);
        if (!m_uidRoleName.isEmpty()) {
            unregisterUid(item);
            registerUid(item);
        }
    }

    void release(T *item)
    {
        disconnect(this, nullptr, item, nullptr);
        disconnect(item, nullptr, this, nullptr);
        if (!m_uidRoleName.isEmpty())
            unregisterUid(item);
        if (item->parent() == this)
            item->deleteLater();
    }

    void registerUid(T *item)
    {
        const QString uid = item->property(m_uidRoleName.constData()).toString();
        if (!uid.isEmpty())
            m_indexByUid.insert(uid, item);
    }

    void unregisterUid(T *item)
    {
        const QString uid = m_indexByUid.key(item);
        if (!uid.isEmpty())
            m_indexByUid.remove(uid);
    }

    void updateCount()
    {
        if (m_announcedCount == m_items.size())
            return;
        m_announcedCount = m_items.size();
        emit countChanged();
    }

    int m_announcedCount = 0;
    QByteArray m_uidRoleName;
    QByteArray m_displayRoleName;
    QMetaObject m_itemMetaObject;
    QMetaMethod m_changeHandler;
    QHash<int, QByteArray> m_roles;
    QHash<int, int> m_signalIndexToRole;
    QList<T *> m_items;
    QHash<QString, T *> m_indexByUid;
};
