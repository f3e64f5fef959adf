import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "."

// The frame of one setting: its title and explanation on the left, its control(s)
// on the right.
Rectangle {
    id: row
    property string title: ""
    property string description: ""
    default property alias controls: controlArea.data
    Layout.fillWidth: true
    implicitHeight: Math.max(text.implicitHeight, controlArea.implicitHeight) + 24
    radius: Theme.radius
    color: Theme.panel

    ColumnLayout {
        id: text
        anchors.left: parent.left
        anchors.right: controlArea.left
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Label {
            Layout.fillWidth: true
            text: row.title
            font.pixelSize: 14
            font.weight: Font.DemiBold
            wrapMode: Text.WordWrap
        }
        Label {
            Layout.fillWidth: true
            visible: row.description.length > 0
            text: row.description
            color: Theme.textDim
            font.pixelSize: 12
            wrapMode: Text.WordWrap
        }
    }
    RowLayout {
        id: controlArea
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
    }
}
