#include "catalogue/CScenesFilterViewModel.h"

#include "catalogue/CSceneViewModel.h"
#include "models/QObjectListModel.h"
#include "platform/Variant.h"

CScenesFilterViewModel::CScenesFilterViewModel() = default;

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
// The new numbers are announced only once the layout change has reached every view.
void CScenesFilterViewModel::invalidate()
{
    QSortFilterProxyModel::invalidate();
    renumberFrom(0);
}

void CScenesFilterViewModel::sort(int column, Qt::SortOrder order)
{
    QSortFilterProxyModel::sort(column, order);
    renumberFrom(0);
}

// Emitted only after the proxy has announced its own row changes: a view told of new
// numbers before it knows the rows would update rows it does not have.
void CScenesFilterViewModel::renumberFrom(int row)
{
    const int rows = rowCount();
    if (row >= 0 && row < rows)
        Q_EMIT dataChanged(index(row, 0), index(rows - 1, 0), {Qt::DisplayRole});
}

// The lowest row the filter shows for the source rows first..last; -1 when it shows none.
int CScenesFilterViewModel::firstShownRow(int sourceFirst, int sourceLast) const
{
    const QAbstractItemModel *source = sourceModel();
    int first = -1;
    for (int row = sourceFirst; row <= sourceLast; ++row) {
        const int shown = mapFromSource(source->index(row, 0)).row();
        if (shown >= 0 && (first < 0 || shown < first))
            first = shown;
    }
    return first;
}

// Rows from the given one on may change position in the change being announced.
void CScenesFilterViewModel::noteMovedFrom(int row)
{
    if (row >= 0 && (m_firstMovedRow < 0 || row < m_firstMovedRow))
        m_firstMovedRow = row;
}

void CScenesFilterViewModel::renumberMoved()
{
    const int row = m_firstMovedRow;
    m_firstMovedRow = -1;
    renumberFrom(row);
}

void CScenesFilterViewModel::setSourceModel(QAbstractItemModel *sourceModel)
{
    for (const QMetaObject::Connection &connection : qAsConst(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    m_scenes = qobject_cast<QObjectListModel *>(sourceModel);
    forgetScenes();
    m_firstMovedRow = -1;
    if (sourceModel)
        connectBeforeProxy(sourceModel);
    QSortFilterProxyModel::setSourceModel(sourceModel);
    if (sourceModel)
        connectAfterProxy(sourceModel);
}

// Run before the proxy's own handlers, which filter the changed rows: the scenes must be
// looked up again, and the rows about to leave are found while they are still there.
void CScenesFilterViewModel::connectBeforeProxy(QAbstractItemModel *source)
{
    const auto forget = [this] { forgetScenes(); };
    m_sourceConnections += {
        connect(source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    forgetScenes();
                    noteMovedFrom(firstShownRow(topLeft.row(), bottomRight.row()));
                }),
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) { noteMovedFrom(firstShownRow(first, last)); }),
        connect(source, &QAbstractItemModel::rowsInserted, this, forget),
        connect(source, &QAbstractItemModel::rowsRemoved, this, forget),
        connect(source, &QAbstractItemModel::rowsMoved, this, forget),
        connect(source, &QAbstractItemModel::layoutChanged, this, forget),
        connect(source, &QAbstractItemModel::modelReset, this, forget),
    };
}

// Run after the proxy's own handlers, once every view knows which rows the filter has.
// A change of a scene can let it in or out of the filter, so data changes count too.
void CScenesFilterViewModel::connectAfterProxy(QAbstractItemModel *source)
{
    const auto renumberAll = [this] { renumberFrom(0); };
    m_sourceConnections += {
        connect(source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    noteMovedFrom(firstShownRow(topLeft.row(), bottomRight.row()));
                    renumberMoved();
                }),
        connect(source, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) {
                    noteMovedFrom(firstShownRow(first, last));
                    renumberMoved();
                }),
        connect(source, &QAbstractItemModel::rowsRemoved, this, [this] { renumberMoved(); }),
        connect(source, &QAbstractItemModel::rowsMoved, this, renumberAll),
        connect(source, &QAbstractItemModel::layoutChanged, this, renumberAll),
    };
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
                                   : source->index(row, 0).data(QObjectListModel::ObjectRole).value<QObject *>();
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
        if constexpr (Variant::kTagFilterHidesNoRelicensing) {
            if (!scene.relicensingPossible())
                return false;
        }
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
