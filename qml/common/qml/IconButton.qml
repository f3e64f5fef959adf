import QtQuick 2.15
import QtQuick.Controls 2.15
import "."

// A compact flat button showing a drawn icon (or a glyph as its text), with its
// meaning as a tool tip.
ToolButton {
    id: control
    property string iconName: ""
    property string tip: ""
    property color glyphColor: Theme.text
    implicitWidth: 30
    implicitHeight: 30
    padding: 0
    font.pixelSize: 16
    focusPolicy: Qt.TabFocus
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            visible: control.iconName.length > 0
            name: control.iconName
            color: control.enabled ? control.glyphColor : Theme.textFaint
        }
        Text {
            anchors.centerIn: parent
            visible: control.iconName.length === 0
            text: control.text
            font: control.font
            color: control.enabled ? control.glyphColor : Theme.textFaint
        }
    }
    ToolTip.visible: hovered && tip.length > 0
    ToolTip.delay: 500
    ToolTip.text: tip
}
