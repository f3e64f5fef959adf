import QtQuick 2.15
import QtQuick.Controls 2.15
import "."

// One layer of a timeline row: the scene's thumbnail and name, or an empty frame.
Rectangle {
    id: slot
    property var scene: null
    property string layerType: ""
    signal clicked()
    radius: 4
    color: scene ? Theme.panelAlt : "transparent"
    border.width: 1
    border.color: scene ? Qt.darker(Theme.typeColor(layerType), 1.4) : Theme.border

    SceneThumbnail {
        id: thumb
        visible: !!slot.scene
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 3 }
        width: height * 16 / 9
        scene: slot.scene
    }
    Text {
        anchors { left: slot.scene ? thumb.right : parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 8; rightMargin: 6 }
        text: slot.scene ? slot.scene.name : "—"
        color: slot.scene ? Theme.text : Theme.textFaint
        horizontalAlignment: slot.scene ? Text.AlignLeft : Text.AlignHCenter
        font.pixelSize: 12
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: !!slot.scene
        hoverEnabled: true
        cursorShape: slot.scene ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: slot.clicked()
    }
    ToolTip.visible: mouse.containsMouse
    ToolTip.delay: 700
    ToolTip.text: qsTr("Show “%1” in the details").arg(slot.scene ? slot.scene.name : "")
}
