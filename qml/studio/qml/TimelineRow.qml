import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "."

// One timeline entry: position, start time, duration and the four layers.
FocusScope {
    id: root
    property var entry: null
    property int row: 0
    property bool current: false
    property bool dropHover: false
    property var columnWidths: ({})
    signal chosen()
    signal durationEdited(int value)
    signal play()
    signal insertAfter()
    signal setScene()
    signal remove()
    signal showScene(var scene)

    height: 64

    // The view gives its current row the focus; as a focus scope the row keeps it on the
    // control inside that took it (the duration box being edited).
    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: root.current ? Theme.accentSoft : (hover.containsMouse ? Theme.raised : Theme.panelAlt)
        border.width: root.dropHover ? 2 : (root.current ? 1 : 0)
        border.color: Theme.accent
    }

    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.chosen()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.panelPadding / 2
        anchors.rightMargin: 4
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 8

        Text {
            Layout.preferredWidth: root.columnWidths.index
            text: root.row + 1
            color: Theme.textDim
            font.pixelSize: 13
        }
        Text {
            objectName: "startTime"
            Layout.preferredWidth: root.columnWidths.start
            text: root.entry ? Theme.clock(root.entry.startTime) : ""
            color: Theme.text
            font.pixelSize: 13
            font.family: "DejaVu Sans Mono"
        }
        PlainSpinBox {
            objectName: "durationSpin"
            Layout.preferredWidth: root.columnWidths.duration
            Layout.fillWidth: false
            from: 0
            to: 36000
            unit: "s"
            value: root.entry ? root.entry.duration : 0
            onValueModified: root.durationEdited(value)
            onActiveFocusChanged: if (activeFocus) root.chosen()
        }
        LayerSlot {
            Layout.fillWidth: true
            Layout.fillHeight: true
            layerType: "Background"
            missingPath: root.entry && root.entry.missingScenes ? root.entry.missingScenes[0] || "" : ""
            scene: root.entry ? root.entry.backgroundScene : null
            onClicked: { root.chosen(); root.showScene(scene); }
        }
        LayerSlot {
            Layout.fillWidth: true
            Layout.fillHeight: true
            layerType: "Foreground"
            missingPath: root.entry && root.entry.missingScenes ? root.entry.missingScenes[1] || "" : ""
            scene: root.entry ? root.entry.foregroundScene : null
            onClicked: { root.chosen(); root.showScene(scene); }
        }
        LayerSlot {
            Layout.fillWidth: true
            Layout.fillHeight: true
            layerType: "Postprocessing"
            missingPath: root.entry && root.entry.missingScenes ? root.entry.missingScenes[2] || "" : ""
            scene: root.entry ? root.entry.postprocessingScene : null
            onClicked: { root.chosen(); root.showScene(scene); }
        }
        LayerSlot {
            Layout.fillWidth: true
            Layout.fillHeight: true
            layerType: "Transition"
            missingPath: root.entry && root.entry.missingScenes ? root.entry.missingScenes[3] || "" : ""
            scene: root.entry ? root.entry.transitionScene : null
            onClicked: { root.chosen(); root.showScene(scene); }
        }
        RowLayout {
            Layout.preferredWidth: root.columnWidths.actions
            spacing: 0
            IconButton { iconName: "play"; tip: qsTr("Play this entry"); onClicked: root.play() }
            IconButton { iconName: "insert"; tip: qsTr("Insert the active scene after this entry"); onClicked: root.insertAfter() }
            IconButton { iconName: "replace"; tip: qsTr("Set the active scene on this entry"); onClicked: root.setScene() }
            IconButton { objectName: "deleteRow"; iconName: "trash"; glyphColor: Theme.danger; tip: qsTr("Delete this entry"); onClicked: root.remove() }
        }
    }
}
