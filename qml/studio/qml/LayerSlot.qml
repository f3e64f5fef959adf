import QtQuick 2.15
import QtQuick.Controls 2.15
import "."

// One layer of a timeline row: the scene's thumbnail and name, a scene the playlist names
// but the catalogue lacks (its file's name, and its path as the tip), or an empty frame.
Rectangle {
    id: slot
    property var scene: null
    // The path text of the missing scene of this slot, "" for none.
    property string missingPath: ""
    readonly property bool missing: !scene && missingPath.length > 0
    readonly property string missingName: {
        var name = missingPath.replace(/\\/g, "/").split("/").pop();
        return name.replace(/\.[^.]*$/, "") || missingPath;
    }
    property string layerType: ""
    signal clicked()
    radius: 4
    color: scene ? Theme.panelAlt : "transparent"
    border.width: 1
    border.color: scene ? Qt.darker(Theme.typeColor(layerType), 1.4) : (missing ? Theme.danger : Theme.border)

    SceneThumbnail {
        id: thumb
        visible: !!slot.scene
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 3 }
        width: height * 16 / 9
        scene: slot.scene
    }
    Text {
        objectName: "layerText"
        anchors { left: slot.scene ? thumb.right : parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 8; rightMargin: 6 }
        visible: !slot.missing
        text: slot.scene ? slot.scene.name : "—"
        color: slot.scene ? Theme.text : Theme.textFaint
        horizontalAlignment: slot.scene ? Text.AlignLeft : Text.AlignHCenter
        font.pixelSize: 12
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    Column {
        objectName: "missingScene"
        visible: slot.missing
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 8; rightMargin: 6 }
        Text {
            width: parent.width
            text: qsTr("Missing: %1").arg(slot.missingName)
            color: Theme.danger
            font.pixelSize: 12
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: slot.missingPath
            color: Theme.textDim
            font.pixelSize: 10
            elide: Text.ElideMiddle
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: !!slot.scene || slot.missing
        hoverEnabled: true
        cursorShape: slot.scene ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (slot.scene) slot.clicked()
    }
    ToolTip.visible: mouse.containsMouse
    ToolTip.delay: slot.missing ? 300 : 700
    ToolTip.text: slot.missing
        ? qsTr("Not in the catalogue: %1\nThe playlist keeps it; it shows again once the scene is back.").arg(slot.missingPath)
        : qsTr("Show “%1” in the details").arg(slot.scene ? slot.scene.name : "")
}
