import QtQuick 2.15
import QtQuick.Layouts 1.15
import "."

// A small upper-case heading between the parts of a panel.
Text {
    Layout.fillWidth: true
    Layout.topMargin: 6
    color: Theme.textFaint
    font.pixelSize: 10
    font.letterSpacing: 1
    font.weight: Font.DemiBold
    property string title: ""
    text: title.toUpperCase()
}
