import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "."

// A scrolling page of settings under a heading.
ScrollView {
    id: page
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
        Label {
            text: page.title
            font.pixelSize: 24
            font.weight: Font.DemiBold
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
}
