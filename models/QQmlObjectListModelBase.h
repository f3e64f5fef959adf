#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QString>
#include <QVariantList>

// The QML-facing interface of QQmlObjectListModel<T>, free of the item type, so that a
// property of type QQmlObjectListModelBase* can publish any instance of the template.
// Every slot is callable from QML; items are passed as QObject pointers, and an object of
// another class than the model's item class counts as no item.
class QQmlObjectListModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit QQmlObjectListModelBase(QObject *parent = nullptr);

public slots:
    virtual int size() const = 0;
    virtual int count() const = 0;
    virtual bool isEmpty() const = 0;
    virtual bool contains(QObject *item) const = 0;
    virtual int indexOf(QObject *item) const = 0;
    virtual int roleForName(const QByteArray &name) const = 0;
    virtual void clear() = 0;
    virtual void append(QObject *item) = 0;
    virtual void prepend(QObject *item) = 0;
    virtual void insert(int idx, QObject *item) = 0;
    virtual void move(int idx, int pos) = 0;
    virtual void remove(QObject *item) = 0;
    virtual void remove(int idx) = 0;
    virtual QObject *get(int idx) const = 0;
    virtual QObject *get(const QString &uid) const = 0;
    virtual QObject *getFirst() const = 0;
    virtual QObject *getLast() const = 0;
    virtual QVariantList toVarArray() const = 0;

protected slots:
    // Connected to the notify signal of every listed item's properties.
    virtual void onItemPropertyChanged() = 0;

signals:
    void countChanged();
};
