#include "catalogue/CScenesFilterViewModel.h"

#include "catalogue/CSceneViewModel.h"
#include "models/QObjectListModel.h"
#include "platform/Variant.h"

#include <algorithm>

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

namespace {

// Rows beyond the viewed ones whose changes are announced row by row too, so that items a
// view keeps just outside its area (and the row a key press moves to) stay as well.
constexpr int kSteadyMargin = 8;
// The rows that count as shown until a view says which it shows.
constexpr int kDefaultViewedRows = 64;

} // namespace

void CScenesFilterViewModel::setViewedRows(int first, int last, int current)
{
    m_viewedFirst = first;
    m_viewedLast = last;
    m_viewedCurrent = current;
}

// The source ranges that hold the viewed rows and the current row (with a margin), as the
// filter maps them before it is re-run.
QVector<CScenesFilterViewModel::SourceRange> CScenesFilterViewModel::steadyRanges() const
{
    QVector<SourceRange> ranges;
    const int rows = rowCount();
    // A view may have said so before rows left: what it showed beyond the end is now the end.
    const auto add = [&](int first, int last) {
        first = std::max(std::min(first, rows - 1) - kSteadyMargin, 0);
        last = std::min(last + kSteadyMargin, rows - 1);
        if (first <= last)
            ranges.append({mapToSource(index(first, 0)).row(), mapToSource(index(last, 0)).row()});
    };
    if (m_viewedFirst >= 0 && m_viewedLast >= m_viewedFirst)
        add(m_viewedFirst, m_viewedLast);
    else
        add(0, kDefaultViewedRows - 1);
    if (m_viewedCurrent >= 0)
        add(m_viewedCurrent, m_viewedCurrent);
    return ranges;
}

bool CScenesFilterViewModel::isSteady(int sourceRow) const
{
    return std::any_of(m_steady.cbegin(), m_steady.cend(), [sourceRow](const SourceRange &range) {
        return sourceRow >= range.first && sourceRow <= range.last;
    });
}

// Re-runs the filter in two steps of filter invalidation. The first lets through only what
// passes inside the steady ranges: rows there that leave are removed one by one, the rows
// before, between and after the ranges leave in one block each. The second lets everything
// through that passes: rows coming in between steady rows arrive one run at a time, the rest
// in one block before, between and after them. Rows in the steady ranges that stay are never
// touched. A sorted filter is re-run in one step, its rows are not in catalogue order.
// The new numbers are announced only once every view knows the rows.
void CScenesFilterViewModel::invalidate()
{
    if (sourceModel() && sortColumn() < 0) {
        m_steady = steadyRanges();
        m_steadyStep = true;
        QSortFilterProxyModel::invalidateFilter();
        m_steadyStep = false;
        m_steady.clear();
    }
    QSortFilterProxyModel::invalidateFilter();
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
    if (m_steadyStep && !isSteady(sourceRow))
        return false;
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
