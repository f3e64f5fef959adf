import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "."

// What went wrong (a save the system refused, a package that was not imported) or, now
// and then, a result worth a word: the messages of a main view model's notice signal, as
// a stack of lines at the bottom of the window, newest last. Nothing here is modal; each
// line stays until the user dismisses it. A message already shown is not added twice: it
// moves to the end instead (a folder that refuses every save would otherwise fill the
// window at each deactivation of the program).
Column {
    id: bar
    // A main view model (MainViewModel, ConfigViewModel): its notice(message, isError).
    property var source: null
    // Lines shown at once; older ones are counted above them until dismissed.
    property int maximumShown: 3
    readonly property int count: notices.count
    spacing: 6

    function add(message, isError) {
        for (var i = 0; i < notices.count; ++i) {
            if (notices.get(i).message === message) {
                notices.remove(i);
                break;
            }
        }
        notices.append({ "message": message, "isError": !!isError });
    }
    function dismiss(index) {
        if (index >= 0 && index < notices.count)
            notices.remove(index);
    }
    function dismissAll() {
        notices.clear();
    }

    ListModel { id: notices }

    Connections {
        target: bar.source
        ignoreUnknownSignals: true
        function onNotice(message, isError) { bar.add(message, isError); }
    }

    Rectangle {
        objectName: "noticeOverflow"
        visible: notices.count > bar.maximumShown
        width: bar.width
        height: 30
        radius: Theme.radius
        color: Theme.raised
        border.color: Theme.border
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 4
            Label {
                Layout.fillWidth: true
                text: qsTr("%n earlier message(s)", "", notices.count - bar.maximumShown)
                color: Theme.textDim
                font.pixelSize: 12
            }
            Button {
                objectName: "dismissAllNotices"
                flat: true
                text: qsTr("Dismiss all")
                font.pixelSize: 12
                onClicked: bar.dismissAll()
            }
        }
    }

    Repeater {
        model: notices
        delegate: Rectangle {
            id: line
            objectName: "notice"
            readonly property string message: model.message
            readonly property bool isError: model.isError
            visible: index >= notices.count - bar.maximumShown
            width: bar.width
            height: Math.max(36, text.implicitHeight + 16)
            radius: Theme.radius
            color: isError ? Qt.darker(Theme.danger, 3.2) : Theme.panelAlt
            border.color: isError ? Theme.danger : Theme.border
            Accessible.role: Accessible.AlertMessage
            Accessible.name: message

            Rectangle {
                width: 4
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 1 }
                radius: 2
                color: line.isError ? Theme.danger : Theme.ok
            }
            Text {
                id: text
                anchors { left: parent.left; right: close.left; verticalCenter: parent.verticalCenter; leftMargin: 14; rightMargin: 6 }
                text: line.message
                color: line.isError ? "#ffd9d9" : Theme.text
                font.pixelSize: 13
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            IconButton {
                id: close
                objectName: "dismissNotice"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 4 }
                text: "✕"
                tip: qsTr("Dismiss this message")
                onClicked: bar.dismiss(index)
            }
        }
    }
}
