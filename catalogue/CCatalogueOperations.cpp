/*
 * Implements the catalogue operations shared by both main view models. The constructor creates the
 * filter view, and setAllScenes gives it the catalogue list as its source. Search text and tag
 * selections go straight into the filter. Scene edits walk the catalogue list and apply one change
 * to each selected scene. Tag view models are not cached: selectTag fetches them again through the
 * stored function on every call.
 */
#include "catalogue/CCatalogueOperations.h"

#include "catalogue/CSceneViewModel.h"
#include "catalogue/CScenesFilterViewModel.h"
#include "catalogue/CTagViewModel.h"
#include "models/QObjectListModel.h"
#include "models/QQmlObjectListModel.h"

#include <QStringList>

CCatalogueOperations::CCatalogueOperations(TagList tags)
    : m_tags(std::move(tags))
    , m_filter(new CScenesFilterViewModel)
{
}

CCatalogueOperations::~CCatalogueOperations()
{
    delete m_filter;
}

CScenesFilterViewModel *CCatalogueOperations::filter() const { return m_filter; }
QObjectListModel *CCatalogueOperations::allScenes() const { return m_allScenes; }

void CCatalogueOperations::setAllScenes(QObjectListModel *scenes)
{
    m_allScenes = scenes;
    m_filter->setSourceModel(scenes);
}

void CCatalogueOperations::searchScenes(const QString &filter)
{
    m_filter->setSearchText(filter);
}

void CCatalogueOperations::selectTag(const QString &tag, bool selected)
{
    // An empty function gives no tags. The loop then does nothing, and the filter's selected tags
    // become an empty list.
    const QList<CTagViewModel *> tags = m_tags ? m_tags() : QList<CTagViewModel *>();
    for (CTagViewModel *entry : tags) {
        if (entry && entry->name() == tag) {
            entry->setSelected(selected);
            // Only the first tag with that name changes. A later duplicate keeps its own flag, but
            // that flag is still collected below.
            break;
        }
    }
    // Rebuilt from every flag, so flags QML wrote directly take effect here too.
    QStringList selectedTags;
    for (const CTagViewModel *entry : tags) {
        if (entry && entry->selected())
            selectedTags.append(entry->name());
    }
    m_filter->setSelectedTags(selectedTags);
}

// Walks by row while the row is below the list's current size, so an edit that reached
// QML and changed the list cannot make the walk read past its end.
template<typename Edit>
void CCatalogueOperations::forEachSelectedScene(Edit edit) const
{
    if (!m_allScenes)
        return;
    for (int row = 0; row < m_allScenes->rowCount(); ++row) {
        // A row holding an object that is not a scene casts to null and is skipped.
        auto *scene = qobject_cast<CSceneViewModel *>(m_allScenes->at(row));
        if (scene && scene->selected())
            edit(*scene);
    }
}

void CCatalogueOperations::addTag(const QString &tag)
{
    forEachSelectedScene([&tag](CSceneViewModel &scene) { scene.addTag(tag); });
}

void CCatalogueOperations::removeTag(const QString &tag)
{
    forEachSelectedScene([&tag](CSceneViewModel &scene) { scene.removeTag(tag); });
}

void CCatalogueOperations::relicensingPossible(bool value)
{
    forEachSelectedScene([value](CSceneViewModel &scene) { scene.setRelicensingPossible(value); });
}

bool CCatalogueOperations::tagOnEveryEditedScene(const QString &tag, const CSceneViewModel *scene) const
{
    const QString trimmed = tag.trimmed();
    if (trimmed.isEmpty())
        return false;
    // any records that at least one scene was checked. Without it, all would stay true, and an
    // empty selection would claim that the tag is on every scene.
    bool any = false;
    bool all = true;
    const auto check = [&](const CSceneViewModel &edited) {
        any = true;
        // QStringList::contains compares case-sensitively here, so "Sky" on a scene does not match
        // a trimmed tag "sky".
        all = all && edited.tags().contains(trimmed);
    };
    // A scene that is also selected is checked twice, which cannot change the outcome.
    if (scene)
        check(*scene);
    forEachSelectedScene(check);
    return any && all;
}

QList<CTagViewModel *> CCatalogueOperations::tagsOf(QQmlObjectListModelBase *model)
{
    QList<CTagViewModel *> tags;
    if (!model)
        return tags;
    const int count = model->rowCount();
    tags.reserve(count);
    for (int row = 0; row < count; ++row)
        tags.append(qobject_cast<CTagViewModel *>(model->get(row)));
    return tags;
}
