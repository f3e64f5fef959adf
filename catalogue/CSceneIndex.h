#pragma once

#include "catalogue/CCaseInsensitiveIndex.h"

#include <QMultiHash>
#include <QObject>
#include <QString>
#include <QVector>

class CSceneViewModel;
class QObjectListModel;

// What the catalogue list is asked again and again, answered without walking it:
//   - the first scene (in catalogue order) with a given id, or with a given file path
//     ignoring case, for turning playlist entries into scenes;
//   - the number of scenes whose selection flag is set.
//
// One index belongs to one catalogue list (CSceneIndex::of creates it as the list's child)
// and follows the list by itself: rows inserted, removed, moved or replaced and resets are
// picked up from the list's signals, so code that adds or removes scenes through
// QObjectListModel has nothing to call. The lookups are rebuilt on the first question after
// such a change; the selected count is kept current on every change of a flag, which the
// scene reports to the index that lists it (a scene is counted by one index at a time: the
// one of the last list it was put in). A scene that changes its path tells the index too.
class CSceneIndex : public QObject
{
    Q_OBJECT
public:
    // The index of list, created on first use; null for a null list.
    static CSceneIndex *of(QObjectListModel *list);
    ~CSceneIndex() override;

    // The scene at a row of the list (null for an object that is not a scene).
    CSceneViewModel *sceneAt(int row) const;
    // The first row whose scene has this id (ids compare exactly); -1 for none. An empty
    // id finds nothing.
    int firstWithId(const QString &id) const;
    // The first row whose scene's file path equals path ignoring case, among all scenes or
    // only among those without an id; -1 for none.
    int firstWithPath(const QString &path, bool withoutIdOnly = false) const;
    // Every row whose scene's file path equals path ignoring case, in catalogue order.
    QVector<int> rowsWithPath(const QString &path) const;

    // The number of listed scenes whose selection flag is set.
    int selectedCount() const { return m_selectedCount; }

    // Called by the scenes this index counts.
    void sceneSelectionChanged(bool selected);
    void scenePathChanged() { m_lookupsValid = false; }
    void sceneDestroyed(CSceneViewModel *scene);

Q_SIGNALS:
    void selectedCountChanged();

private:
    explicit CSceneIndex(QObjectListModel *list);
    void take(int row, CSceneViewModel *scene);
    void release(CSceneViewModel *scene);
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsReplaced(int first, int last);
    void resync();
    void announceCountFrom(int before);
    void buildLookups() const;

    QObjectListModel *m_list;
    QVector<CSceneViewModel *> m_scenes; // the list's rows, as scenes
    int m_selectedCount = 0;

    mutable bool m_lookupsValid = false;
    mutable QMultiHash<uint, int> m_rowsById; // by qHash of the id; scenes with an id only
    mutable CCaseInsensitiveIndex m_rowsByPath;
};
