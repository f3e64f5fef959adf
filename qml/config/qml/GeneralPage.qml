import QtQuick 2.15
import QtQuick.Controls 2.15
import Velmor 1.0
import "."

SettingsPage {
    name: "general"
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
    SettingText {
        key: "ffmpegPath"
        title: qsTr("ffmpeg program")
        description: qsTr("The program the Studio records videos with: a bare name is looked up in the system's search path, or give the full path.")
        placeholder: "ffmpeg"
    }
    SettingRow {
        title: qsTr("All settings")
        description: qsTr("Give every setting on every page its default value. Your playlists and the playlist the player runs stay as they are.")
        Button {
            objectName: "resetAll"
            text: qsTr("Reset all settings…")
            onClicked: confirmResetAll.open()
        }
    }

    ConfirmDialog {
        id: confirmResetAll
        objectName: "confirmResetAll"
        title: qsTr("Reset all settings")
        message: qsTr("Give every setting on every page its default value?")
        acceptText: qsTr("Reset all")
        onAccepted: ConfigViewModel.resetSettings("")
    }
}
