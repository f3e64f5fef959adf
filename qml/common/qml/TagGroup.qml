import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "."

// A titled block of tag check boxes with the scene count of each tag.
Column {
    id: root
    property string title: ""
    property var tags: []
    property var labeler: function (name) { return Theme.typeLabel(name); }
    // Entries whose score only orders the list and means nothing to the user.
    property var unscored: []
    signal toggled(var tag, bool on)
    visible: tags.length > 0

    Text {
        text: root.title.toUpperCase()
        color: Theme.textFaint
        font.pixelSize: 10
        font.letterSpacing: 1
        font.weight: Font.DemiBold
        leftPadding: Theme.panelPadding
        topPadding: 10
        bottomPadding: 2
    }
    Repeater {
        model: root.tags
        delegate: ItemDelegate {
            id: row
            objectName: "tag_" + modelData.name
            width: root.width
            height: 30
            padding: 0
            leftPadding: 4
            rightPadding: Theme.panelPadding
            onClicked: root.toggled(modelData, !modelData.selected)
            contentItem: RowLayout {
                spacing: 4
                CheckBox {
                    padding: 0
                    checked: modelData.selected
                    onToggled: root.toggled(modelData, checked)
                    focusPolicy: Qt.NoFocus
                }
                Rectangle {
                    visible: ["Background", "Foreground", "Postprocessing", "Transition", "Standalone"].indexOf(modelData.name) >= 0
                    width: 8; height: 8; radius: 4
                    color: Theme.typeColor(modelData.name)
                }
                Label {
                    Layout.fillWidth: true
                    text: root.labeler(modelData.name)
                    font.pixelSize: 13
                    elide: Text.ElideRight
                }
                Label {
                    text: root.unscored.indexOf(modelData.name) >= 0 ? "" : Math.round(modelData.score)
                    color: Theme.textFaint
                    font.pixelSize: 12
                }
            }
        }
    }
}
