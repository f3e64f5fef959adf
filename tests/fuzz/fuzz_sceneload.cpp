// Scene archives come from strangers. Loading one never crashes, a failed load leaves
// the scene as it was, and a loaded scene saved anew loads back with the same metadata.

#include "engine/CScene.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFile>

using FuzzSupport::require;

namespace {

// A scene with every field set, so that a failed load that touches any of them shows.
CScene knownScene()
{
    CScene scene;
    scene.m_id = QStringLiteral("known-id");
    scene.m_name = QStringLiteral("Known");
    scene.m_author = QStringLiteral("Author");
    scene.m_desc = QStringLiteral("Description");
    scene.m_licenseType = QStringLiteral("CC BY 4.0");
    scene.m_flags = 5;
    scene.m_relicensing = true;
    scene.m_tags = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    scene.m_created.year = 2020;
    scene.m_file = QStringLiteral("/known/file.vxc");
    return scene;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = FuzzSupport::writeInput(QStringLiteral("input.vxc"), data, size);
    const CScene before = knownScene();
    CScene scene = before;
    if (!scene.Load(input, false)) {
        require(scene.ToJson() == before.ToJson() && scene.m_file == before.m_file,
                "a failed scene load leaves the scene unchanged");
        return 0;
    }
    require(scene.GetFile() == input, "a loaded scene knows its file");

    // Saving to a new path carries the loaded file's other members over.
    const QString copy = FuzzSupport::scratch() + QStringLiteral("saved.vxc");
    QFile::remove(copy);
    if (!scene.Save(copy, false))
        return 0; // refusing is allowed (an encrypted member cannot be copied), a bad file is not
    CScene reloaded;
    require(reloaded.Load(copy, false), "a saved scene loads again");
    require(reloaded.GetId() == scene.GetId() && reloaded.GetName() == scene.GetName()
                && reloaded.GetTags() == scene.GetTags() && reloaded.m_flags == scene.m_flags,
            "a saved scene loads with the metadata it was saved with");
    // The unknown keys too, unless Qt's writer cuts one at a NUL character.
    require(reloaded.ToJson() == scene.ToJson()
                || FuzzSupport::hasKeyWithNul(QJsonValue(scene.ToJson())),
            "a saved scene keeps the keys it does not know");
    return 0;
}
