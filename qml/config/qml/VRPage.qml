import QtQuick 2.15
import "."

SettingsPage {
    name: "vr"
    title: qsTr("Virtual reality")
    subtitle: qsTr("How scenes are shown in a VR headset.")

    SettingSwitch {
        key: "layerScenesInVR"
        title: qsTr("Layer scenes in VR")
        description: qsTr("Combine background, foreground and post-processing scenes in the headset too.")
    }
    SettingSwitch {
        key: "preferOpenVR"
        title: qsTr("Prefer OpenVR")
        description: qsTr("Use OpenVR when several VR systems are available.")
    }
    SettingSlider {
        key: "renderTargetSizeVR"
        title: qsTr("VR resolution")
        description: qsTr("Rendering size in the headset, relative to its native resolution.")
    }
}
