// The configuration is edited by hand. Loading it never crashes, a failed load leaves
// the settings as they were, and loaded settings saved and loaded again are the same.

#include "engine/CCfg.h"
#include "tests/fuzz/FuzzSupport.h"

using FuzzSupport::require;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = FuzzSupport::writeInput(QStringLiteral("config.json"), data, size);
    CCfg cfg;
    cfg.playlistToRun = QStringLiteral("/known/Default.vxp");
    cfg.minSceneTime = 33;
    cfg.transitionTime = 1.5f;
    const QJsonObject before = cfg.ToJson();
    if (!cfg.Load(input)) {
        require(cfg.ToJson() == before, "a failed configuration load leaves the settings unchanged");
        return 0;
    }
    const QString saved = FuzzSupport::scratch() + QStringLiteral("saved.json");
    require(cfg.Save(saved), "a configuration can be saved into the scratch folder");
    CCfg reloaded;
    require(reloaded.Load(saved), "a saved configuration loads again");
    require(reloaded.ToJson() == cfg.ToJson(), "a saved configuration loads with the settings it was saved with");
    return 0;
}
