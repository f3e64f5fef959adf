// A stand-in user interface for the start-up tests: reports what the Configuration
// program handed to QML, changes one setting and quits through the QML engine, so that
// the program's quit hook runs.
import QtQuick 2.12
import QtQuick.Window 2.12
import Velmor 1.0

Window {
    id: root
    width: 320
    height: 200

    // Which of these names the program registered as creatable types of "Velmor" 1.0.
    function reportTypes() {
        var names = ["SceneViewModel", "PlaylistViewModel", "TimelineEntryViewModel", "TagViewModel",
                     "ScenesFilterViewModel", "ObjectListModel"]
        var creatable = []
        for (var i = 0; i < names.length; ++i) {
            try {
                Qt.createQmlObject("import Velmor 1.0; " + names[i] + " {}", root).destroy()
                creatable.push(names[i])
            } catch (e) {
            }
        }
        console.log("creatable types: " + creatable.join(" "))
    }

    Component.onCompleted: {
        reportTypes()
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
