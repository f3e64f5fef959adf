import QtQuick 2.15
import "."

SettingsPage {
    name: "sound"
    title: qsTr("Sound")
    subtitle: qsTr("Where the music comes from and how silence changes scenes.")

    SettingSwitch {
        key: "captureSound"
        title: qsTr("Capture sound")
        description: qsTr("Let the scenes react to the music that is playing.")
    }
    SettingSwitch {
        key: "captureRecordingDevice"
        title: qsTr("Use a recording device")
        description: qsTr("Listen to a microphone or line input instead of what the computer plays.")
    }
    SettingSlider {
        key: "maxSoundCaptureSilence"
        title: qsTr("Longest silence")
        description: qsTr("After this much silence the sound capture starts over.")
    }
    SettingSlider {
        key: "sceneChangeSilenceTime"
        title: qsTr("Change scene on silence")
        description: qsTr("A pause in the music this long (between songs) changes the scene.")
    }
    SettingSlider {
        key: "sceneChangeSilenceCooldownTime"
        title: qsTr("Pause after a silence change")
        description: qsTr("After a change caused by silence, the next one waits at least this long.")
    }
}
