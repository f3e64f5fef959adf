import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// Every playlist: a click makes one active, a double click (or the pencil) renames it
// in place, the bin deletes it after asking, the arrow plays it in the player.
Pane {
    id: root
    padding: 0
    background: Rectangle { color: Theme.panel }
    property string playMode: "w"
    property string newName: qsTr("New timeline")

    readonly property var active: MainViewModel.activePlaylist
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
        var list = MainViewModel.playlists;
        for (var i = 0; i < list.length; ++i)
            if (list[i] !== self && list[i].name.toLowerCase() === n.toLowerCase())
                return qsTr("Another playlist is called “%1”.").arg(list[i].name);
        return "";
    }

    // Starts renaming the playlist being edited in place.
    function renameActive() {
        var list = MainViewModel.playlists;
        for (var i = 0; i < list.length; ++i)
            if (list[i] === MainViewModel.activePlaylist)
                editingIndex = i;
    }

    function addPlaylist() {
        MainViewModel.addPlaylist(newName);
        var list = MainViewModel.playlists;
        for (var i = 0; i < list.length; ++i)
            if (list[i] === MainViewModel.activePlaylist) {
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
                tip: qsTr("New timeline playlist (Ctrl+N)")
                onClicked: root.addPlaylist()
            }
        }

        ListView {
            id: listView
            objectName: "playlistList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: MainViewModel.playlists
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: ItemDelegate {
                id: row
                objectName: "playlist_" + modelData.name
                width: listView.width
                height: 40
                readonly property bool isActive: modelData === root.active
                readonly property bool editing: root.editingIndex === index
                highlighted: isActive
                padding: 0
                leftPadding: Theme.panelPadding
                rightPadding: 4
                onClicked: MainViewModel.activePlaylist = modelData
                onDoubleClicked: root.editingIndex = index

                contentItem: RowLayout {
                    spacing: 6
                    Text {
                        text: modelData.isPlaylist ? "▤" : "☰"
                        color: row.isActive ? Theme.accent : Theme.textDim
                        font.pixelSize: 14
                        Layout.preferredWidth: 16
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: !row.editing
                        text: modelData.name
                        elide: Text.ElideRight
                        font.weight: row.isActive ? Font.DemiBold : Font.Normal
                        ToolTip.visible: row.hovered && !row.editing
                        ToolTip.delay: 800
                        ToolTip.text: modelData.isPlaylist ? qsTr("Timeline") : qsTr("Scene selection: its scenes are marked in the grid")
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
                        onClicked: MainViewModel.viewPlaylist(modelData.name, root.playMode)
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
                text: qsTr("No playlists yet. Press + to start a timeline.")
            }
        }
    }

    ConfirmDialog {
        id: confirm
        objectName: "confirmDeletePlaylist"
        property string target: ""
        title: qsTr("Delete playlist")
        message: qsTr("Delete the playlist “%1”? Its file is removed and cannot be brought back.").arg(target)
        onAccepted: MainViewModel.deletePlaylist(target)
    }
}
