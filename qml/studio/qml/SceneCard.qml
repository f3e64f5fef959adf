import QtQuick 2.15
import QtQuick.Controls 2.15
import "."

// One scene of the browser grid: thumbnail, name and type. A click makes the scene
// the active one, a double click previews it, a drag takes it to the timeline; the
// corner box (or Ctrl+click) marks it for the tag edits.
Item {
    id: card
    property var scene: null
    property bool active: false
    property bool current: false
    signal picked(int modifiers)
    signal previewRequested()
    // A drag of the card: where the pointer is (window coordinates) and where it let go.
    signal dragMoved(point at)
    signal dragDropped(point at)
    signal selectionToggled()

    readonly property bool marked: scene ? scene.selected : false

    // While the card is dragged, a small copy of its thumbnail follows the pointer, in
    // the window's overlay so that no panel clips it.
    SceneThumbnail {
        id: ghost
        width: 128
        height: 72
        z: 10
        scene: card.scene
        visible: mouse.dragging
        opacity: 0.85
        border.color: Theme.accent
        border.width: 2
        states: State {
            when: mouse.dragging
            ParentChange { target: ghost; parent: ghost.Overlay.overlay }
        }
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.margins: 5
        radius: Theme.radius
        color: card.active ? Theme.accentSoft : (mouse.containsMouse ? Theme.raised : Theme.panelAlt)
        border.width: card.active || card.current ? 2 : 1
        border.color: card.active ? Theme.accent : (card.current ? Qt.lighter(Theme.border, 1.6) : Theme.border)

        SceneThumbnail {
            id: thumb
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 6 }
            height: width * 9 / 16
            scene: card.scene
        }

        Column {
            anchors { left: parent.left; right: parent.right; top: thumb.bottom; margins: 8; topMargin: 6 }
            spacing: 3
            Text {
                width: parent.width
                text: card.scene ? card.scene.name : ""
                color: Theme.text
                font.pixelSize: 13
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Row {
                spacing: 6
                TypeBadge { type: card.scene ? card.scene.type : ""; compact: true }
                Text {
                    text: card.scene && !card.scene.official ? "User" : ""
                    color: Theme.textDim
                    font.pixelSize: 10
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        MouseArea {
            id: mouse
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton
            drag.target: ghost
            drag.threshold: 12
            // A drag that starts on a card moves the card, not the grid.
            preventStealing: true
            property bool dragging: false
            onClicked: card.picked(mouse.modifiers)
            onDoubleClicked: card.previewRequested()
            // The pointer holds the ghost by its middle.
            onPressed: {
                ghost.x = mouse.x + frame.x - ghost.width / 2;
                ghost.y = mouse.y + frame.y - ghost.height / 2;
            }
            onPositionChanged: {
                if (drag.active)
                    dragging = true;
                if (dragging)
                    card.dragMoved(mapToItem(null, mouse.x, mouse.y));
            }
            onReleased: {
                if (dragging)
                    card.dragDropped(mapToItem(null, mouse.x, mouse.y));
                dragging = false;
            }
            onCanceled: dragging = false
            ToolTip.visible: containsMouse && !dragging && card.scene !== null
            ToolTip.delay: 900
            ToolTip.text: card.scene ? (card.scene.author ? qsTr("%1, by %2").arg(card.scene.name).arg(card.scene.author)
                                                          : card.scene.name) : ""
        }

        // The selection mark sits above the mouse area so that it takes its own clicks.
        Rectangle {
            objectName: "sceneMark"
            anchors { left: parent.left; top: parent.top; margins: 10 }
            width: 22; height: 22; radius: 4
            visible: card.marked || mouse.containsMouse || markMouse.containsMouse
            color: card.marked ? Theme.accent : Qt.rgba(0, 0, 0, 0.55)
            border.color: card.marked ? Theme.accent : "#c8c8d0"
            border.width: 1
            Text {
                anchors.centerIn: parent
                text: "✓"
                visible: card.marked
                color: "white"
                font.pixelSize: 14
                font.bold: true
            }
            MouseArea {
                id: markMouse
                anchors.fill: parent
                anchors.margins: -4
                hoverEnabled: true
                onClicked: card.selectionToggled()
            }
            ToolTip.visible: markMouse.containsMouse
            ToolTip.delay: 600
            ToolTip.text: card.marked ? qsTr("Selected: tag edits apply to this scene") : qsTr("Select for tag edits (Ctrl+click, Space)")
        }
    }
}
