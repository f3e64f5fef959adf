import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// A scrolling page of settings under a heading, with a button that gives the page's
// settings their defaults again (after asking).
ScrollView {
    id: page
    // The page's name for the view model's resetSettings.
    property string name: ""
    property string title: ""
    property string subtitle: ""
    default property alias rows: column.data
    clip: true
    contentWidth: availableWidth
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    ColumnLayout {
        id: column
        x: 28
        width: Math.min(page.availableWidth - 56, 980)
        spacing: 8

        Item { Layout.preferredHeight: 16 }
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: page.title
                font.pixelSize: 24
                font.weight: Font.DemiBold
            }
            Button {
                objectName: "resetPage_" + page.name
                text: qsTr("Reset to defaults…")
                flat: true
                onClicked: confirmReset.open()
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: qsTr("Give every setting on this page its default value")
            }
        }
        Label {
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            visible: page.subtitle.length > 0
            text: page.subtitle
            color: Theme.textDim
            wrapMode: Text.WordWrap
        }
    }

    ConfirmDialog {
        id: confirmReset
        objectName: "confirmReset_" + page.name
        title: qsTr("Reset %1").arg(page.title)
        message: qsTr("Give every setting on the page \"%1\" its default value?").arg(page.title)
        acceptText: qsTr("Reset")
        onAccepted: ConfigViewModel.resetSettings(page.name)
    }
}
