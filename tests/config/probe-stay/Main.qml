// A stand-in user interface that changes one setting and stays open, for the tests of
// what the Configuration program saves when it loses the foreground or is killed.
import QtQuick 2.12
import QtQuick.Window 2.12
import Velmor 1.0

Window {
    width: 320
    height: 200

    Component.onCompleted: {
        ConfigViewModel.minSceneTime = 42
        console.log("setting changed")
    }

    Connections {
        target: Qt.application
        function onStateChanged() {
            console.log(Qt.application.state === Qt.ApplicationActive ? "state active" : "state not active")
        }
    }
}
