// The configuration is edited by hand. Loading it never crashes, a failed load leaves
// the settings as they were, and loaded settings saved and loaded again are the same.

#include "engine/CCfg.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFile>

using FuzzSupport::require;

namespace {

// The settings the configuration knows, without the unknown keys it keeps.
QJsonObject knownSettings(const CCfg &cfg)
{
    const QJsonObject all = cfg.ToJson();
    QJsonObject known;
    for (const QString &key : CCfg().ToJson().keys())
        known.insert(key, all.value(key));
    return known;
}

} // namespace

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
    // A new file: a save onto an existing one writes only what changed since it was read.
    const QString saved = FuzzSupport::scratch() + QStringLiteral("saved.json");
    QFile::remove(saved);
    require(cfg.Save(saved), "a configuration can be saved into the scratch folder");
    CCfg reloaded;
    require(reloaded.Load(saved), "a saved configuration loads again");
    require(knownSettings(reloaded) == knownSettings(cfg), "a saved configuration loads with the settings it was saved with");
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    require(reloaded.ToJson() == cfg.ToJson() || FuzzSupport::hasKeyWithNul(text),
            "a saved configuration keeps the keys it does not know");
    return 0;
}
