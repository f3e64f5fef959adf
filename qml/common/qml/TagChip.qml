import QtQuick 2.15
import "."

// A tag as a rounded chip, with a remove button where the tag may be removed.
Rectangle {
    id: chip
    property alias text: label.text
    property bool removable: true
    signal removeClicked()
    implicitWidth: label.implicitWidth + (removable ? close.width + 18 : 20)
    implicitHeight: 26
    radius: 13
    color: Theme.raised
    border.color: Theme.border

    Text {
        id: label
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.text
        font.pixelSize: 12
    }
    Text {
        id: close
        visible: chip.removable
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: "✕"
        color: closeMouse.containsMouse ? Theme.danger : Theme.textDim
        font.pixelSize: 11
        MouseArea {
            id: closeMouse
            anchors.fill: parent
            anchors.margins: -5
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: chip.removeClicked()
        }
    }
}
