import QtQuick 2.15
import "."

SettingsPage {
    name: "sceneChanges"
    title: qsTr("Scene changes")
    subtitle: qsTr("How long the player stays on a scene and how it picks the next one.")

    SettingSwitch {
        key: "randNextScene"
        title: qsTr("Random order")
        description: qsTr("Pick the next scene of the playlist at random instead of in order.")
    }
    SettingSlider {
        key: "minSceneTime"
        title: qsTr("Shortest time on a scene")
        description: qsTr("The player changes the scene no earlier than this.")
    }
    SettingSlider {
        key: "maxSceneTime"
        title: qsTr("Longest time on a scene")
        description: qsTr("The player changes the scene at the latest after this.")
    }
    SettingSlider {
        key: "postProcessingProbability"
        title: qsTr("Post-processing effects")
        description: qsTr("How often a post-processing scene is laid over the current scene.")
    }
    SettingSwitch {
        key: "enablePreloader"
        title: qsTr("Preload the next scene")
        description: qsTr("Load the next scene in the background so that changes do not stall.")
    }
}
