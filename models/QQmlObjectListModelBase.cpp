/*
 * Base constructor; passes the parent on to QAbstractListModel.
 */
#include "models/QQmlObjectListModelBase.h"

QQmlObjectListModelBase::QQmlObjectListModelBase(QObject *parent)
    : QAbstractListModel(parent)
{
}
