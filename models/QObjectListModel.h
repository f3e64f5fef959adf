#pragma once

#include <QAbstractListModel>
#include <QList>

// A flat list model of QObject pointers for QML views. Every row has one role, "model",
// whose value is the listed object itself; QML code can also index the list with get().
//
// The model never owns its objects: it does not delete them and is not told when one is
// destroyed, so whoever owns them keeps them alive while they are listed.
//
// Row arguments outside the list are ignored: operations then change nothing and emit
// nothing, and the accessors return no object.
class QObjectListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // The one role: one above Qt::UserRole.
    static constexpr int ObjectRole = Qt::UserRole + 1;

    explicit QObjectListModel(QObject *parent = nullptr);
    // Starts with a copy of objects, without any notification.
    explicit QObjectListModel(const QList<QObject *> &objects, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QList<QObject *> objectList() const;
    // Resets the model to objects, even when it already lists the very same list.
    void setObjectList(const QList<QObject *> &objects);

    QObject *at(int i) const;
    int count() const;

    void append(QObject *object);
    void append(const QList<QObject *> &objects);
    void insert(int i, QObject *object);
    // The objects end up at rows i .. i + n - 1 in the order given.
    void insert(int i, const QList<QObject *> &objects);
    void replace(int i, QObject *object);
    // Moves the object at row from so that it ends up at row to.
    void move(int from, int to);
    void removeAt(int i, int n = 1);
    // Removes the object at row i from the list and returns it; it is not deleted.
    QObject *takeAt(int i);
    void clear();

    Q_INVOKABLE QObject *get(int i) const;

signals:
    void countChanged();

private:
    bool isRow(int i) const;

    QList<QObject *> m_objects;
};
