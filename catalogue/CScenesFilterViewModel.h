#pragma once

#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QVector>

class CSceneViewModel;
class QObjectListModel;

// The filtered view of the scene catalogue shown by the scene browser.
//
// The source model is the catalogue's QObjectListModel of CSceneViewModel. A scene
// passes when it satisfies every selected tag and its name contains the search text
// (ignoring case). The selected tags and the search text are set by the main view
// models' searchScenes / selectTag (see CCatalogueOperations); each change re-runs the
// filter. Changes of a scene's own state do not re-run it: invalidate() does.
//
// A re-run announces rows removed and inserted, never a reset, so views keep the items of
// scenes that stay and their current item. Around the rows a view shows and its current
// row (setViewedRows) every change is announced row by row; elsewhere the rows leave and
// come back in a few blocks. Announcing tens of thousands of scattered rows one by one
// would cost the proxy and every view far more than a frame, and nobody sees those rows.
//
// Tags "User", "Official", "Selected", "NotSelected" and "NoRelicensing" test the
// scene's state; any other tag passes a scene whose type name equals it or whose tag
// list contains it. In the Studio, a scene that cannot be relicensed fails as soon as
// any tag is selected.
//
// The display role of column 0 is the row's position in the filtered list, from 1.
// Rows whose position changes (rows inserted, removed or moved before them, a re-run or
// a sort of the filter) are reported through dataChanged for that role, so that views
// showing the number keep it right. That report follows the proxy's own signals for the
// change, so that views already know every row it names.
class CScenesFilterViewModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    CScenesFilterViewModel();

    QStringList selectedTags() const;
    QString searchText() const;
    // Both store the value as given and re-run the filter, even when it is unchanged.
    void setSelectedTags(const QStringList &tags);
    void setSearchText(const QString &text);

    void setSourceModel(QAbstractItemModel *sourceModel) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Where a view of this filter looks: the filtered rows first..last it shows and its
    // current row (-1: none). Until a view says, the first rows count as shown.
    Q_INVOKABLE void setViewedRows(int first, int last, int current);

public Q_SLOTS:
    // Re-runs the filter over all rows (after scene states it tests have changed).
    void invalidate();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    struct SourceRange
    {
        int first;
        int last;
    };
    QVector<SourceRange> steadyRanges() const;
    bool isSteady(int sourceRow) const;
    void renumberFrom(int row);
    int firstShownRow(int sourceFirst, int sourceLast) const;
    void noteMovedFrom(int row);
    void renumberMoved();
    void connectBeforeProxy(QAbstractItemModel *source);
    void connectAfterProxy(QAbstractItemModel *source);
    void forgetScenes();
    void lookUpScenes() const;
    CSceneViewModel *sceneAt(int sourceRow) const;
    // Whether a scene passes the selected tags and the search text.
    bool accepts(const CSceneViewModel &scene, const QString &name) const;
    bool passesTag(const CSceneViewModel &scene, const QString &tag) const;

    QStringList m_selectedTags;
    QString m_searchText;

    QObjectListModel *m_scenes = nullptr; // the source model when it is a QObjectListModel
    QList<QMetaObject::Connection> m_sourceConnections;
    mutable QVector<CSceneViewModel *> m_sceneCache; // the scene of each source row
    mutable QVector<QString> m_nameCache;            // and its name
    mutable bool m_sceneCacheValid = false;
    int m_firstMovedRow = -1; // the first row whose number the change being announced may move

    int m_viewedFirst = -1;
    int m_viewedLast = -1;
    int m_viewedCurrent = -1;
    // While set, only rows of these source ranges pass: the first step of a re-run.
    QVector<SourceRange> m_steady;
    bool m_steadyStep = false;
};
