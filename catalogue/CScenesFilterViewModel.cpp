#include "catalogue/CScenesFilterViewModel.h"

#include "catalogue/CSceneViewModel.h"
#include "models/QObjectListModel.h"

namespace {
// The catalogue list model's one role, holding the object of a row.
const int kObjectRole = Qt::UserRole + 1;
}

CScenesFilterViewModel::CScenesFilterViewModel()
{
    connect(this, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int) { renumberFrom(first); });
    connect(this, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int) { renumberFrom(first); });
    connect(this, &QAbstractItemModel::rowsMoved, this, [this] { renumberFrom(0); });
    connect(this, &QAbstractItemModel::layoutChanged, this, [this] { renumberFrom(0); });
}

QStringList CScenesFilterViewModel::selectedTags() const { return m_selectedTags; }
QString CScenesFilterViewModel::searchText() const { return m_searchText; }

void CScenesFilterViewModel::setSelectedTags(const QStringList &tags)
{
    m_selectedTags = tags;
    invalidate();
}

void CScenesFilterViewModel::setSearchText(const QString &text)
{
    m_searchText = text;
    invalidate();
}

// The filter is re-run as one layout change rather than row by row: a search or a tag
// typically removes or brings back thousands of scattered rows, which the proxy would
// announce range by range at a cost that grows with the square of the catalogue.
void CScenesFilterViewModel::invalidate()
{
    QSortFilterProxyModel::invalidate();
}

void CScenesFilterViewModel::renumberFrom(int row)
{
    const int rows = rowCount();
    if (row < rows)
        Q_EMIT dataChanged(index(row, 0), index(rows - 1, 0), {Qt::DisplayRole});
}

void CScenesFilterViewModel::setSourceModel(QAbstractItemModel *sourceModel)
{
    for (const QMetaObject::Connection &connection : qAsConst(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    m_scenes = qobject_cast<QObjectListModel *>(sourceModel);
    forgetScenes();
    if (sourceModel) {
        // Connected before the proxy's own handlers, which filter the changed rows.
        const auto forget = [this] { forgetScenes(); };
        m_sourceConnections = {
            connect(sourceModel, &QAbstractItemModel::dataChanged, this, forget),
            connect(sourceModel, &QAbstractItemModel::rowsInserted, this, forget),
            connect(sourceModel, &QAbstractItemModel::rowsRemoved, this, forget),
            connect(sourceModel, &QAbstractItemModel::rowsMoved, this, forget),
            connect(sourceModel, &QAbstractItemModel::layoutChanged, this, forget),
            connect(sourceModel, &QAbstractItemModel::modelReset, this, forget),
        };
    }
    QSortFilterProxyModel::setSourceModel(sourceModel);
}

void CScenesFilterViewModel::forgetScenes()
{
    m_sceneCacheValid = false;
    m_sceneCache.clear();
    m_nameCache.clear();
}

// The filter runs over every row on each keystroke. Looking the scenes up once per change
// of the list keeps the type checks out of that loop, and keeping their names side by side
// (a scene's name never changes after loading) keeps the search from visiting every scene.
void CScenesFilterViewModel::lookUpScenes() const
{
    if (m_sceneCacheValid)
        return;
    const QAbstractItemModel *source = sourceModel();
    const int rows = source ? source->rowCount() : 0;
    m_sceneCache.resize(rows);
    m_nameCache.resize(rows);
    for (int row = 0; row < rows; ++row) {
        QObject *object = m_scenes ? m_scenes->at(row)
                                   : source->index(row, 0).data(kObjectRole).value<QObject *>();
        CSceneViewModel *scene = qobject_cast<CSceneViewModel *>(object);
        m_sceneCache[row] = scene;
        m_nameCache[row] = scene ? scene->name() : QString();
    }
    m_sceneCacheValid = true;
}

CSceneViewModel *CScenesFilterViewModel::sceneAt(int sourceRow) const
{
    lookUpScenes();
    return sourceRow >= 0 && sourceRow < m_sceneCache.size() ? m_sceneCache.at(sourceRow) : nullptr;
}

bool CScenesFilterViewModel::passesTag(const CSceneViewModel &scene, const QString &tag) const
{
    if (tag == QLatin1String("User"))
        return !scene.official();
    if (tag == QLatin1String("Official"))
        return scene.official();
    if (tag == QLatin1String("Selected"))
        return scene.selected();
    if (tag == QLatin1String("NotSelected"))
        return !scene.selected();
    if (tag == QLatin1String("NoRelicensing"))
        return !scene.relicensingPossible();
    return tag == scene.type() || scene.scene().m_tags.contains(tag);
}

bool CScenesFilterViewModel::accepts(const CSceneViewModel &scene, const QString &name) const
{
    for (const QString &tag : m_selectedTags) {
#if defined(VELMOR_STUDIO)
        // The Studio hides scenes that cannot be relicensed as soon as any tag is selected.
        if (!scene.relicensingPossible())
            return false;
#endif
        if (!passesTag(scene, tag))
            return false;
    }
    return m_searchText.isEmpty()
        || name.contains(m_searchText, Qt::CaseInsensitive);
}

bool CScenesFilterViewModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const CSceneViewModel *scene = sceneAt(sourceRow);
    return scene && accepts(*scene, m_nameCache.at(sourceRow));
}

bool CScenesFilterViewModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const CSceneViewModel *l = sceneAt(left.row());
    const CSceneViewModel *r = sceneAt(right.row());
    if (!l || !r)
        return false;
    return l->name() < r->name();
}

QVariant CScenesFilterViewModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && index.isValid() && index.column() == 0)
        return index.row() + 1;
    return QSortFilterProxyModel::data(index, role);
}
