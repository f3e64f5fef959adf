#include "studio/CScenePreview.h"

#include "catalogue/CSceneViewModel.h"
#include "engine/CAppTypeQt.h"
#include "engine/CCfg.h"
#include "platform/Variant.h"
#include "shell/CConfigurationFile.h"
#include "shell/CChildProgram.h"

namespace {

// The installed scene a post-processing scene is shown over, still in token form:
// the player resolves it itself.
const char kPostprocessingBackground[] = "[apppath]scenes/special/PostprocessingBackground.vxc";

const char kVrFlag[] = "-v";

} // namespace

void CScenePreview::showOnScreen(const CSceneViewModel *scene)
{
    show(QString::fromLatin1(Variant::kPreviewScreenFlag), scene);
}

void CScenePreview::showInVr(const CSceneViewModel *scene)
{
    show(QString::fromLatin1(kVrFlag), scene);
}

QString CScenePreview::sceneArgument(const CSceneViewModel *scene)
{
    // Only the first set type bit counts: a scene that is both background and
    // post-processing is a background scene and is shown alone.
    if (CSceneViewModel::typeName(scene->scene().m_flags) == QLatin1String("Postprocessing"))
        return QLatin1String(kPostprocessingBackground) + QLatin1String(";;") + scene->filepath();
    return scene->filepath();
}

QStringList CScenePreview::playerArguments(const QString &modeFlag, const CSceneViewModel *scene)
{
    return {modeFlag, QStringLiteral("--scene"), sceneArgument(scene)};
}

void CScenePreview::show(const QString &modeFlag, const CSceneViewModel *scene)
{
    if (!scene)
        return;
    if constexpr (Variant::kPreviewSavesConfiguration)
        CConfigurationFile::save(gApp->m_cfg);
    CChildProgram::startDetached(CChildProgram::PlayerName, playerArguments(modeFlag, scene), gApp->GetAppPath());
}
