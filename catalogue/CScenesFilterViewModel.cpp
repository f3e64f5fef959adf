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
    refilter();
}

void CScenesFilterViewModel::setSearchText(const QString &text)
{
    m_searchText = text;
    refilter();
}

void CScenesFilterViewModel::invalidate()
{
    refilter();
}

// Re-running the filter may insert and remove many ranges of rows; the positions they
// change are reported once afterwards rather than once per range.
void CScenesFilterViewModel::refilter()
{
    m_refiltering = true;
    m_firstMovedRow = -1;
    invalidateFilter();
    m_refiltering = false;
    if (m_firstMovedRow >= 0)
        renumberFrom(m_firstMovedRow);
}

void CScenesFilterViewModel::renumberFrom(int row)
{
    if (m_refiltering) {
        m_firstMovedRow = m_firstMovedRow < 0 ? row : qMin(m_firstMovedRow, row);
        return;
    }
    const int rows = rowCount();
    if (row < rows)
        Q_EMIT dataChanged(index(row, 0), index(rows - 1, 0), {Qt::DisplayRole});
}

void CScenesFilterViewModel::setSourceModel(QAbstractItemModel *sourceModel)
{
    // Looked up once: the filter reads the scene of a row straight from the list.
    m_scenes = qobject_cast<QObjectListModel *>(sourceModel);
    QSortFilterProxyModel::setSourceModel(sourceModel);
}

CSceneViewModel *CScenesFilterViewModel::sceneAt(int sourceRow) const
{
    QObject *object = nullptr;
    if (m_scenes) {
        if (sourceRow >= 0 && sourceRow < m_scenes->count())
            object = m_scenes->at(sourceRow);
    } else if (sourceModel()) {
        object = sourceModel()->index(sourceRow, 0).data(kObjectRole).value<QObject *>();
    }
    return qobject_cast<CSceneViewModel *>(object);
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

bool CScenesFilterViewModel::accepts(const CSceneViewModel &scene) const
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
        || scene.scene().GetName().contains(m_searchText, Qt::CaseInsensitive);
}

bool CScenesFilterViewModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const CSceneViewModel *scene = sceneAt(sourceRow);
    return scene && accepts(*scene);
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
