import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// Every playlist of a main view model: a click makes one active, a double click (or the
// pencil) renames it in place, the bin deletes it after asking, the arrow plays it in the
// player. Where the program chooses the playlist the player runs (runChoice), a round
// button on each row does that.
Pane {
    id: root
    padding: 0
    background: Rectangle { color: Theme.panel }

    // The main view model shown: its playlists, the active one and the playlist operations.
    property var viewModel: null
    property bool runChoice: false
    property string playMode: "w"
    property string newName: qsTr("New timeline")
    property string addTip: qsTr("New timeline playlist (Ctrl+N)")
    property string emptyText: qsTr("No playlists yet. Press + to start a timeline.")

    readonly property var active: viewModel ? viewModel.activePlaylist : null
    property int editingIndex: -1

    // Starts renaming the playlist being edited in place.
    function renameActive() {
        var list = root.viewModel.playlists;
        for (var i = 0; i < list.length; ++i)
            if (list[i] === root.viewModel.activePlaylist)
                editingIndex = i;
    }

    function addPlaylist() {
        root.viewModel.addPlaylist(newName);
        var list = root.viewModel.playlists;
        for (var i = 0; i < list.length; ++i)
            if (list[i] === root.viewModel.activePlaylist) {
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
                tip: root.addTip
                onClicked: root.addPlaylist()
            }
        }

        ListView {
            id: listView
            objectName: "playlistList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.viewModel ? root.viewModel.playlists : []
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: ItemDelegate {
                id: row
                objectName: "playlist_" + modelData.name
                width: listView.width
                height: root.runChoice ? 42 : 40
                readonly property bool isActive: modelData === root.active
                readonly property bool editing: root.editingIndex === index
                readonly property bool runs: root.runChoice && root.viewModel.playlistToRun === modelData.filepath
                highlighted: isActive
                padding: 0
                leftPadding: root.runChoice ? 2 : Theme.panelPadding
                rightPadding: 4
                onClicked: root.viewModel.activePlaylist = modelData
                onDoubleClicked: root.editingIndex = index

                contentItem: RowLayout {
                    spacing: root.runChoice ? 2 : 6
                    RadioButton {
                        objectName: "runPlaylist"
                        visible: root.runChoice
                        Layout.preferredHeight: 36
                        padding: 4
                        checked: row.runs
                        onClicked: root.viewModel.playlistToRun = modelData.filepath
                        focusPolicy: Qt.NoFocus
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        ToolTip.text: row.runs ? qsTr("The player runs this playlist") : qsTr("Let the player run this playlist")
                    }
                    Text {
                        visible: !root.runChoice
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
                        ToolTip.visible: !root.runChoice && row.hovered && !row.editing
                        ToolTip.delay: 800
                        ToolTip.text: modelData.isPlaylist ? qsTr("Timeline") : qsTr("Scene selection: its scenes are marked in the grid")
                    }
                    TextField {
                        id: editor
                        objectName: "playlistNameEditor"
                        Layout.fillWidth: true
                        visible: row.editing
                        selectByMouse: true
                        readonly property string problem: root.viewModel.playlistNameProblem(text, modelData)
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
                        onClicked: root.viewModel.viewPlaylist(modelData.name, root.playMode)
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
                text: root.emptyText
            }
        }
    }

    ConfirmDialog {
        id: confirm
        objectName: "confirmDeletePlaylist"
        property string target: ""
        title: qsTr("Delete playlist")
        message: qsTr("Delete the playlist “%1”? Its file is removed and cannot be brought back.").arg(target)
        onAccepted: root.viewModel.deletePlaylist(target)
    }
}
