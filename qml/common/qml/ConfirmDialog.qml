import QtQuick 2.15
import QtQuick.Controls 2.15
import "."

// A modal yes/no question; accepted() runs the action.
Dialog {
    id: dialog
    property alias message: body.text
    property string acceptText: qsTr("Delete")
    property string rejectText: qsTr("Cancel")
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(440, parent ? parent.width - 80 : 440)
    footer: DialogButtonBox {
        Button {
            objectName: "confirmAccept"
            text: dialog.acceptText
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
        Button {
            objectName: "confirmReject"
            text: dialog.rejectText
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
    Label {
        id: body
        width: dialog.availableWidth
        wrapMode: Text.WordWrap
    }
}
