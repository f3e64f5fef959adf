/*
 * Keeps a row-by-row mirror of one catalogue list's scenes, updated from the list's model signals.
 * It also keeps a running count of selected scenes, plus id and path lookups that are rebuilt only
 * when needed. take and release move a scene's membership: each scene points back at the one index
 * that counts it, and taking a scene here first removes it from its previous index's count. Any
 * change to rows or paths clears m_lookupsValid, so the next firstWithId, firstWithPath or
 * rowsWithPath rebuilds both lookups in one pass. Each batch of row changes ends in
 * announceCountFrom, which emits selectedCountChanged only when the count actually moved.
 */
#include "catalogue/CSceneIndex.h"

#include "catalogue/CSceneViewModel.h"
#include "models/QObjectListModel.h"

#include <algorithm>

CSceneIndex *CSceneIndex::of(QObjectListModel *list)
{
    if (!list)
        return nullptr;
    // Only direct children are searched, so repeated calls return the index that already exists
    // rather than creating another.
    if (auto *index = list->findChild<CSceneIndex *>(QString(), Qt::FindDirectChildrenOnly))
        return index;
    return new CSceneIndex(list);
}

CSceneIndex::CSceneIndex(QObjectListModel *list)
    : QObject(list)
    , m_list(list)
{
    // Removal is handled on rowsAboutToBeRemoved, while the mirror's rows still line up with the
    // list's rows.
    connect(list, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { rowsInserted(first, last); });
    connect(list, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { rowsAboutToBeRemoved(first, last); });
    // Only the row span of dataChanged is used. rowsReplaced then skips rows whose object has not
    // changed.
    connect(list, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                rowsReplaced(topLeft.row(), bottomRight.row());
            });
    // Moves and layout changes are not followed row by row: the whole mirror is rebuilt from the
    // list.
    connect(list, &QAbstractItemModel::rowsMoved, this, &CSceneIndex::resync);
    connect(list, &QAbstractItemModel::layoutChanged, this, &CSceneIndex::resync);
    connect(list, &QAbstractItemModel::modelReset, this, &CSceneIndex::resync);
    // Picks up the rows the list already holds when the index is created.
    resync();
}

// The list is already gone when its children are destroyed: the scenes, which hold a
// guarded pointer to this index, simply stop reporting.
CSceneIndex::~CSceneIndex() = default;

CSceneViewModel *CSceneIndex::sceneAt(int row) const
{
    return row >= 0 && row < m_scenes.size() ? m_scenes.at(row) : nullptr;
}

void CSceneIndex::take(int row, CSceneViewModel *scene)
{
    // The entry is inserted even when it is null, so m_scenes keeps exactly one entry per list
    // row.
    m_scenes.insert(row, scene);
    // A scene that appears twice in this list is counted only once.
    if (!scene || scene->m_index == this)
        return;
    if (CSceneIndex *other = scene->m_index) { // listed elsewhere before: counted here from now on
        const int before = other->m_selectedCount;
        other->release(scene);
        // The other index announces its own drop, because none of its own signal handlers runs for
        // this change.
        other->announceCountFrom(before);
    }
    scene->m_index = this;
    if (scene->selected())
        ++m_selectedCount;
}

void CSceneIndex::release(CSceneViewModel *scene)
{
    // Leaves alone a scene that another index has since taken, so that index's count is not
    // lowered.
    if (!scene || scene->m_index != this)
        return;
    scene->m_index = nullptr;
    if (scene->selected())
        --m_selectedCount;
}

void CSceneIndex::announceCountFrom(int before)
{
    if (m_selectedCount != before)
        Q_EMIT selectedCountChanged();
}

void CSceneIndex::rowsInserted(int first, int last)
{
    const int before = m_selectedCount;
    for (int row = first; row <= last; ++row)
        take(row, qobject_cast<CSceneViewModel *>(m_list->at(row)));
    m_lookupsValid = false;
    announceCountFrom(before);
}

void CSceneIndex::rowsAboutToBeRemoved(int first, int last)
{
    // The span is clamped to the mirror, and an empty span does nothing.
    first = std::max(first, 0);
    last = std::min(last, m_scenes.size() - 1);
    if (first > last)
        return;
    const int before = m_selectedCount;
    for (int row = first; row <= last; ++row)
        release(m_scenes.at(row));
    // For example, first 2 and last 4 remove 3 entries.
    m_scenes.remove(first, last - first + 1);
    m_lookupsValid = false;
    announceCountFrom(before);
}

void CSceneIndex::rowsReplaced(int first, int last)
{
    const int before = m_selectedCount;
    for (int row = std::max(first, 0); row <= last && row < m_scenes.size(); ++row) {
        auto *scene = qobject_cast<CSceneViewModel *>(m_list->at(row));
        if (scene == m_scenes.at(row))
            continue;
        release(m_scenes.at(row));
        // The entry is removed before take inserts the new one at the same row, which keeps every
        // row aligned.
        m_scenes.remove(row);
        take(row, scene);
        m_lookupsValid = false;
    }
    announceCountFrom(before);
}

void CSceneIndex::resync()
{
    const int before = m_selectedCount;
    for (CSceneViewModel *scene : qAsConst(m_scenes))
        release(scene);
    m_scenes.clear();
    m_scenes.reserve(m_list->count());
    for (int row = 0; row < m_list->count(); ++row)
        take(row, qobject_cast<CSceneViewModel *>(m_list->at(row)));
    m_lookupsValid = false;
    announceCountFrom(before);
}

void CSceneIndex::sceneSelectionChanged(bool selected)
{
    // This relies on setSelected reporting only real changes; it returns early when the flag is
    // unchanged.
    m_selectedCount += selected ? 1 : -1;
    Q_EMIT selectedCountChanged();
}

void CSceneIndex::sceneDestroyed(CSceneViewModel *scene)
{
    // Destroyed while still listed: the list now holds a dangling pointer, which is its
    // owner's fault; this index at least stops reaching the scene.
    std::replace(m_scenes.begin(), m_scenes.end(), scene, static_cast<CSceneViewModel *>(nullptr));
    m_lookupsValid = false;
    // The count drops only if the destroyed scene's flag was set.
    if (scene->selected()) {
        --m_selectedCount;
        Q_EMIT selectedCountChanged();
    }
}

void CSceneIndex::buildLookups() const
{
    if (m_lookupsValid)
        return;
    // Ids are filed by their hash alone. firstWithId compares each candidate's real id.
    m_rowsById.clear();
    m_rowsByPath.clear();
    m_rowsById.reserve(m_scenes.size());
    m_rowsByPath.reserve(m_scenes.size());
    for (int row = 0; row < m_scenes.size(); ++row) {
        const CSceneViewModel *scene = m_scenes.at(row);
        if (!scene)
            continue;
        const QString id = scene->id();
        if (!id.isEmpty())
            m_rowsById.insert(qHash(id), row);
        // Scenes without an id are still filed by path, so withoutIdOnly lookups can find them.
        m_rowsByPath.insert(scene->filepath(), row);
    }
    m_lookupsValid = true;
}

int CSceneIndex::firstWithId(const QString &id) const
{
    if (id.isEmpty())
        return -1;
    buildLookups();
    int found = -1;
    const uint key = qHash(id);
    // Candidates arrive in hash order, not row order. The row < found test keeps the smallest row:
    // if rows 7 and then 3 match, 3 is returned.
    for (auto it = m_rowsById.constFind(key); it != m_rowsById.cend() && it.key() == key; ++it) {
        const int row = it.value();
        // The entry at this row is never null here. buildLookups files only non-null scenes, and
        // sceneDestroyed invalidates the lookups.
        if ((found < 0 || row < found) && m_scenes.at(row)->id() == id)
            found = row;
    }
    return found;
}

int CSceneIndex::firstWithPath(const QString &path, bool withoutIdOnly) const
{
    buildLookups();
    return m_rowsByPath.first(
        path, [this](int row) { return m_scenes.at(row)->filepath(); },
        [this, withoutIdOnly](int row) { return !withoutIdOnly || m_scenes.at(row)->id().isEmpty(); });
}

QVector<int> CSceneIndex::rowsWithPath(const QString &path) const
{
    buildLookups();
    QVector<int> rows;
    m_rowsByPath.forEach(
        path, [this](int row) { return m_scenes.at(row)->filepath(); }, [&rows](int row) { rows.append(row); });
    // forEach visits rows in hash order; sorting restores catalogue order.
    std::sort(rows.begin(), rows.end());
    return rows;
}
