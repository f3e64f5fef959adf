#pragma once

#include <QList>
#include <QString>

#include <functional>

class CSceneViewModel;
class CScenesFilterViewModel;
class CTagViewModel;
class QObjectListModel;
class QQmlObjectListModelBase;

// Search, tag filter and tag edits of the scene catalogue, shared by both main view
// models (CMainViewModel in the Studio, CConfigViewModel in the Configuration program),
// which offer these operations to QML identically.
//
// It holds the all-scenes list model, creates and owns the filtered view of it, and
// reaches the tag view models through a function given at construction, so that each
// program keeps its tag list in its own shape.
//
// A main view model holds one as a member, built with the function that lists its tags, and
// forwards its QML invokables (searchScenes, selectTag, addTag, removeTag,
// relicensingPossible) and its filteredScenes / allScenes / setAllScenes to it: see
// CMainViewModel and CConfigViewModel.
//
// None of the operations emits a signal of the main view model. GUI thread only.
class CCatalogueOperations
{
public:
    // Returns the tag view models in tag-list order; asked on every selectTag.
    using TagList = std::function<QList<CTagViewModel *>()>;

    explicit CCatalogueOperations(TagList tags);
    ~CCatalogueOperations(); // deletes the filter, never the scenes or the tags
    CCatalogueOperations(const CCatalogueOperations &) = delete;
    CCatalogueOperations &operator=(const CCatalogueOperations &) = delete;

    // The filtered view, created with no parent and no source model.
    CScenesFilterViewModel *filter() const;
    // The catalogue list; null until setAllScenes.
    QObjectListModel *allScenes() const;
    // Keeps the catalogue list and makes it the filter's source model. Not owned.
    void setAllScenes(QObjectListModel *scenes);

    // Sets the search text as given (no trimming, no case folding) and re-runs the filter.
    void searchScenes(const QString &filter);
    // Sets the selection flag of the first tag named tag (none: no tag changes), then
    // rebuilds the filter's selected tags from every tag's flag and re-runs the filter.
    void selectTag(const QString &tag, bool selected);

    // Apply the scene edit to every selected scene in catalogue order; each scene's file
    // is written before the next scene is edited. Tag scores and the filter stay as they are.
    void addTag(const QString &tag);
    void removeTag(const QString &tag);
    void relicensingPossible(bool value);
    // True when the trimmed tag is on every selected scene and on scene (when not null),
    // with at least one scene among them: adding it would change nothing.
    bool tagOnEveryEditedScene(const QString &tag, const CSceneViewModel *scene) const;

    // The tag view models of the Studio's tag list model, in row order (empty for null).
    static QList<CTagViewModel *> tagsOf(QQmlObjectListModelBase *model);

private:
    template<typename Edit>
    void forEachSelectedScene(Edit edit) const;

    TagList m_tags;
    QObjectListModel *m_allScenes = nullptr;
    CScenesFilterViewModel *m_filter = nullptr;
};
