import QtQuick 2.15
import "."

SettingsPage {
    title: qsTr("General")

    SettingSwitch {
        key: "checkForNewVersion"
        title: qsTr("Check for new versions")
        description: qsTr("Look for a newer Velmor when the player starts.")
    }
    SettingSwitch {
        key: "sendUsageStats"
        title: qsTr("Send usage statistics")
        description: qsTr("Share anonymous figures about how Velmor is used.")
    }
}
