import QtQuick 2.15
import "."

SettingsPage {
    name: "transitions"
    title: qsTr("Transitions")
    subtitle: qsTr("How one scene blends into the next.")

    SettingSlider {
        key: "transitionTime"
        title: qsTr("Transition length")
        description: qsTr("How long the blend from one scene to the next takes.")
    }
    SettingSlider {
        key: "transitionFromScale"
        title: qsTr("Outgoing scene scale")
        description: qsTr("Size of the outgoing scene at the end of a transition.")
    }
    SettingSlider {
        key: "transitionToScale"
        title: qsTr("Incoming scene scale")
        description: qsTr("Size of the incoming scene at the start of a transition.")
    }
}
