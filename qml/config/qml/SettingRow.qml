import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// The frame of one setting: its title and explanation on the left, its control(s) on the
// right, and below them what is wrong with the stored value, if anything, with the fixes
// the view model offers for it.
Rectangle {
    id: row
    // The ConfigViewModel property this row shows ("" for a row that is not one setting).
    property string key: ""
    property string title: ""
    property string description: ""
    default property alias controls: controlArea.data
    readonly property var problem: key.length > 0 ? ConfigViewModel.settingProblems[key] : undefined
    Layout.fillWidth: true
    implicitHeight: content.height + 24
    radius: Theme.radius
    color: Theme.panel
    border.width: problem ? 1 : 0
    border.color: Theme.warning

    // Positioned, not laid out: each part's height follows from the row's width alone.
    Column {
        id: content
        y: 12
        width: parent.width
        spacing: 10

        Item {
            id: top
            width: parent.width
            height: Math.max(text.implicitHeight, controlArea.implicitHeight)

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

        Item {
            id: problemBar
            objectName: "problem_" + row.key
            visible: !!row.problem
            width: parent.width
            height: Math.max(sign.height, message.height, fixes.height)
            Label {
                id: sign
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: "⚠"
                color: Theme.warning
                font.pixelSize: 15
            }
            Label {
                id: message
                objectName: "problemText_" + row.key
                anchors.left: sign.right
                anchors.leftMargin: 10
                anchors.right: fixes.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: row.problem ? row.problem.message : ""
                color: Theme.warning
                wrapMode: Text.WordWrap
            }
            Row {
                id: fixes
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Repeater {
                    model: row.problem ? row.problem.fixes : []
                    Button {
                        objectName: "fix_" + row.key + "_" + modelData.id
                        text: modelData.label
                        onClicked: ConfigViewModel.fixSetting(row.key, modelData.id)
                    }
                }
            }
        }
    }
}
