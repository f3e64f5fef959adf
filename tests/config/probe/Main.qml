// A stand-in user interface for the start-up tests: reports what the Configuration
// program handed to QML, changes one setting and quits through the QML engine, so that
// the program's quit hook runs.
import QtQuick 2.12
import QtQuick.Window 2.12
import Velmor 1.0

Window {
    width: 320
    height: 200

    Component.onCompleted: {
        var scenes = ConfigViewModel.allScenes
        for (var i = 0; i < scenes.count; ++i)
            console.log("scene: " + scenes.get(i).filepath)
        var active = ConfigViewModel.activePlaylist
        console.log("active playlist: " + (active ? active.name : "none"))
        ConfigViewModel.transitionTime = 7.5
    }
    onVisibleChanged: if (visible) console.log("window shown")

    Timer {
        interval: 0
        running: true
        onTriggered: Qt.quit()
    }
}
