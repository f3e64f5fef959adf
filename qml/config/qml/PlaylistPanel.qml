import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// Every playlist. A click opens one for editing (its scenes are ticked in the list);
// the round button chooses the one the player runs; double click or the pencil renames
// in place; the bin deletes after asking; the arrow plays it.
Pane {
    id: root
    padding: 0
    background: Rectangle { color: Theme.panel }
    property string newName: qsTr("New playlist")

    readonly property var active: ConfigViewModel.activePlaylist
    property int editingIndex: -1

    // A name is usable when it makes a file name of its own in the playlist folder and
    // no other playlist has it: renaming onto another playlist's name would make both
    // share one file.
    function nameProblem(name, self) {
        var n = name.trim();
        if (n.length === 0)
            return qsTr("The name is empty.");
        if (/[\/\\:*?"<>|]/.test(n) || n === "." || n === "..")
            return qsTr("A name cannot contain / \\ : * ? \" < > |.");
        var list = ConfigViewModel.playlists;
        for (var i = 0; i < list.length; ++i)
            if (list[i] !== self && list[i].name.toLowerCase() === n.toLowerCase())
                return qsTr("Another playlist is called “%1”.").arg(list[i].name);
        return "";
    }

    // Starts renaming the playlist being edited in place.
    function renameActive() {
        var list = ConfigViewModel.playlists;
        for (var i = 0; i < list.length; ++i)
            if (list[i] === ConfigViewModel.activePlaylist)
                editingIndex = i;
    }

    function addPlaylist() {
        ConfigViewModel.addPlaylist(newName);
        var list = ConfigViewModel.playlists;
        for (var i = 0; i < list.length; ++i)
            if (list[i] === ConfigViewModel.activePlaylist) {
                listView.currentIndex = i;
                editingIndex = i;
            }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.panelPadding
            Layout.rightMargin: 4
            Layout.topMargin: 4
            Label {
                text: qsTr("Playlists")
                font.pixelSize: 15
                font.weight: Font.DemiBold
                Layout.fillWidth: true
            }
            IconButton {
                objectName: "addPlaylist"
                iconName: "plus"
                tip: qsTr("New playlist (Ctrl+N)")
                onClicked: root.addPlaylist()
            }
        }

        ListView {
            id: listView
            objectName: "playlistList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: ConfigViewModel.playlists
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: ItemDelegate {
                id: row
                objectName: "playlist_" + modelData.name
                width: listView.width
                height: 42
                readonly property bool isActive: modelData === root.active
                readonly property bool editing: root.editingIndex === index
                readonly property bool runs: ConfigViewModel.playlistToRun === modelData.filepath
                highlighted: isActive
                padding: 0
                leftPadding: 2
                rightPadding: 4
                onClicked: ConfigViewModel.activePlaylist = modelData
                onDoubleClicked: root.editingIndex = index

                contentItem: RowLayout {
                    spacing: 2
                    RadioButton {
                        objectName: "runPlaylist"
                        Layout.preferredHeight: 36
                        padding: 4
                        checked: row.runs
                        onClicked: ConfigViewModel.playlistToRun = modelData.filepath
                        focusPolicy: Qt.NoFocus
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        ToolTip.text: row.runs ? qsTr("The player runs this playlist") : qsTr("Let the player run this playlist")
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: !row.editing
                        text: modelData.name
                        elide: Text.ElideRight
                        font.weight: row.isActive ? Font.DemiBold : Font.Normal
                    }
                    TextField {
                        id: editor
                        objectName: "playlistNameEditor"
                        Layout.fillWidth: true
                        visible: row.editing
                        selectByMouse: true
                        readonly property string problem: root.nameProblem(text, modelData)
                        color: problem.length > 0 ? Theme.danger : Theme.text
                        onVisibleChanged: if (visible) { text = modelData.name; selectAll(); forceActiveFocus(); }
                        onAccepted: {
                            if (problem.length > 0)
                                return;
                            modelData.name = text.trim();
                            root.editingIndex = -1;
                        }
                        onActiveFocusChanged: if (!activeFocus && row.editing) root.editingIndex = -1
                        Keys.onEscapePressed: root.editingIndex = -1
                        ToolTip.visible: visible && problem.length > 0
                        ToolTip.text: problem
                    }
                    IconButton {
                        visible: !row.editing && (row.hovered || row.isActive)
                        iconName: "play"
                        tip: qsTr("Play in the player")
                        onClicked: ConfigViewModel.viewPlaylist(modelData.name, "f")
                    }
                    IconButton {
                        visible: !row.editing && (row.hovered || row.isActive)
                        iconName: "edit"
                        tip: qsTr("Rename (F2)")
                        onClicked: root.editingIndex = index
                    }
                    IconButton {
                        objectName: "deletePlaylist"
                        visible: !row.editing && (row.hovered || row.isActive)
                        iconName: "trash"
                        glyphColor: Theme.danger
                        tip: qsTr("Delete")
                        onClicked: { confirm.target = modelData.name; confirm.open(); }
                    }
                }
            }

            Label {
                anchors.centerIn: parent
                width: parent.width - 24
                visible: listView.count === 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: Theme.textDim
                text: qsTr("No playlists yet. Press + to make one.")
            }
        }
    }

    ConfirmDialog {
        id: confirm
        objectName: "confirmDeletePlaylist"
        property string target: ""
        title: qsTr("Delete playlist")
        message: qsTr("Delete the playlist “%1”? Its file is removed and cannot be brought back.").arg(target)
        onAccepted: ConfigViewModel.deletePlaylist(target)
    }
}
