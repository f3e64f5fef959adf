#pragma once

#include <QString>
#include <QStringList>

class CSceneViewModel;

// Shows the scene picked in the catalogue in the player "Velmor.exe", on the screen or
// in VR. Shared by both programs; their main view models call it from their
// previewSelectedScene() and previewSelectedSceneVR():
//
//     void CConfigViewModel::previewSelectedScene() { CScenePreview::showOnScreen(m_activeScene); }
//     void CConfigViewModel::previewSelectedSceneVR() { CScenePreview::showInVr(m_activeScene); }
//
// The programs differ here only in what this class already does for them: the
// Configuration program saves the engine configuration first (the player reads it) and
// passes "-f" for the screen, the Studio passes "-s"; both pass "-v" for VR.
//
// The player is started detached in the installation folder, with the mode flag,
// "--scene" and the scene argument. Nothing happens without a scene. A post-processing
// scene is shown over the installed special background scene, as the layered scene
// text "[apppath]scenes/special/PostprocessingBackground.vxc;;<scene path>".
class CScenePreview
{
public:
    static void showOnScreen(const CSceneViewModel *scene);
    static void showInVr(const CSceneViewModel *scene);

    // The player's arguments for a preview of scene with the given mode flag.
    static QStringList playerArguments(const QString &modeFlag, const CSceneViewModel *scene);
    // What the player is told to play for scene.
    static QString sceneArgument(const CSceneViewModel *scene);

private:
    static void show(const QString &modeFlag, const CSceneViewModel *scene);
};
