#include "catalogue/CSceneViewModel.h"

#include "platform/Variant.h"

namespace {

struct SceneType
{
    int bit;
    QString name;
    int index;
};

// Tested in this order: the first set bit decides. The names are static data, so
// reading a type (the filter does for every row) allocates nothing.
const SceneType kSceneTypes[] = {
    {CScene::FlagBackground, QStringLiteral("Background"), 1},
    {CScene::FlagForeground, QStringLiteral("Foreground"), 2},
    {CScene::FlagPostprocessing, QStringLiteral("Postprocessing"), 3},
    {CScene::FlagTransition, QStringLiteral("Transition"), 4},
};

const SceneType *sceneTypeOf(int flags)
{
    for (const SceneType &type : kSceneTypes) {
        if (flags & type.bit)
            return &type;
    }
    return nullptr;
}

} // namespace

CSceneViewModel::CSceneViewModel() = default;

CSceneViewModel::CSceneViewModel(const QString &filepath, bool official)
    : m_filepath(filepath)
    , m_official(official)
{
    m_scene.Load(m_filepath, false);
}

CSceneViewModel::~CSceneViewModel()
{
    if (m_index)
        m_index->sceneDestroyed(this);
}

QString CSceneViewModel::name() const { return m_scene.GetName(); }
QString CSceneViewModel::author() const { return m_scene.GetAuthor(); }
QString CSceneViewModel::id() const { return m_scene.GetId(); }
QStringList CSceneViewModel::tags() const { return m_scene.GetTags(); }
bool CSceneViewModel::relicensingPossible() const { return m_scene.m_relicensing; }
QString CSceneViewModel::type() const { return typeName(m_scene.m_flags); }
int CSceneViewModel::sceneTypeAsIndex() const { return typeIndex(m_scene.m_flags); }
QString CSceneViewModel::description() const { return m_scene.GetDesc(); }
QString CSceneViewModel::licenseImage() const { return licenseImageFor(m_scene.GetLicenseType()); }
QString CSceneViewModel::licenseUrl() const { return CScene::GetLicenseUrl(m_scene.GetLicenseType()); }
QString CSceneViewModel::filepath() const { return m_filepath; }
bool CSceneViewModel::selected() const { return m_selected; }
bool CSceneViewModel::official() const { return m_official; }
const CScene &CSceneViewModel::scene() const { return m_scene; }

void CSceneViewModel::setFilepath(const QString &filepath)
{
    if (m_filepath == filepath)
        return;
    m_filepath = filepath;
    if (m_index)
        m_index->scenePathChanged();
    Q_EMIT filepathChanged();
}

void CSceneViewModel::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    if (m_index) // counted before anyone hears of the change, so the count is right for them
        m_index->sceneSelectionChanged(selected);
    Q_EMIT selectedChanged();
}

QString CSceneViewModel::typeName(int flags)
{
    static const QString standalone = QStringLiteral("Standalone");
    const SceneType *type = sceneTypeOf(flags);
    return type ? type->name : standalone;
}

int CSceneViewModel::typeIndex(int flags)
{
    const SceneType *type = sceneTypeOf(flags);
    return type ? type->index : 0;
}

QString CSceneViewModel::licenseImageFor(const QString &licenseType)
{
    if (licenseType.isEmpty())
        return QString();
    QString icon = licenseType;
    icon.replace(QLatin1Char(' '), QLatin1Char('-'));
    icon.remove(QStringLiteral("-3.0"));
    icon.remove(QStringLiteral("-4.0"));
    return QLatin1String(Variant::kLicenseIconFolder) + icon.toLower() + QLatin1String(".png");
}

// Edits are never saved from the in-memory scene: the file is loaded afresh and the same
// change applied to it, so whatever the in-memory copy holds beyond the edit cannot leak
// into the file.
template<typename Change>
void CSceneViewModel::writeBack(Change change) const
{
    CScene fresh;
    // A failed load leaves a default scene; saving that would destroy the file's content.
    if (!fresh.Load(m_filepath, true))
        return;
    change(fresh);
    fresh.Save(m_filepath, false);
}

void CSceneViewModel::addTag(const QString &tag)
{
    m_scene.m_tags.append(tag);
    Q_EMIT tagsChanged();
    writeBack([&tag](CScene &scene) { scene.m_tags.append(tag); });
}

void CSceneViewModel::removeTag(const QString &tag)
{
    m_scene.m_tags.removeAll(tag);
    Q_EMIT tagsChanged();
    writeBack([&tag](CScene &scene) { scene.m_tags.removeAll(tag); });
}

void CSceneViewModel::setRelicensingPossible(bool value)
{
    m_scene.m_relicensing = value;
    Q_EMIT relicensingPossibleChanged();
    writeBack([value](CScene &scene) { scene.m_relicensing = value; });
}
