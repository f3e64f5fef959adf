import QtQuick 2.15
import "."

// The scene type as a small coloured label.
Rectangle {
    id: badge
    property string type: ""
    property bool compact: false
    visible: type.length > 0
    implicitWidth: label.implicitWidth + (compact ? 8 : 12)
    implicitHeight: label.implicitHeight + (compact ? 2 : 4)
    radius: height / 2
    color: Qt.rgba(Theme.typeColor(type).r, Theme.typeColor(type).g, Theme.typeColor(type).b, 0.18)
    border.color: Theme.typeColor(type)
    border.width: 1
    Text {
        id: label
        anchors.centerIn: parent
        text: Theme.typeLabel(badge.type)
        color: Theme.typeColor(badge.type)
        font.pixelSize: badge.compact ? 10 : 11
        font.weight: Font.DemiBold
    }
}
