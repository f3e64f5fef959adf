import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// Velmor Studio: the scene browser (tags, grid, details) above the playlist workspace
// (playlists, the active timeline and its recording).
ApplicationWindow {
    id: window
    // Shown maximized; without a window manager to do that, fill the screen.
    width: Math.max(minimumWidth, Screen.desktopAvailableWidth)
    height: Math.max(minimumHeight, Screen.desktopAvailableHeight)
    minimumWidth: 1100
    minimumHeight: 640
    color: Theme.window
    background: Rectangle { color: Theme.window }

    // Number of scenes marked in the grid; recounted whenever the marks may have moved.
    property int selectedCount: 0
    function recountSelected() {
        selectedCount = MainViewModel.scenesSelected();
    }
    function clearSelection() {
        MainViewModel.clearSceneSelection();
        recountSelected();
    }
    Connections {
        target: MainViewModel
        function onActivePlaylistChanged() { window.recountSelected(); }
    }
    Component.onCompleted: recountSelected()

    Shortcut {
        sequence: StandardKey.Find
        onActivated: { search.forceActiveFocus(); search.selectAll(); }
    }
    Shortcut {
        sequence: StandardKey.New
        onActivated: playlists.addPlaylist()
    }
    Shortcut {
        sequence: "F2"
        onActivated: playlists.renameActive()
    }

    header: ToolBar {
        height: 52
        background: Rectangle {
            color: Theme.panel
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.border }
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 14
            Row {
                spacing: 8
                Rectangle {
                    width: 22; height: 22; radius: 6
                    anchors.verticalCenter: parent.verticalCenter
                    gradient: Gradient {
                        GradientStop { position: 0; color: Theme.accent }
                        GradientStop { position: 1; color: "#4fb3e8" }
                    }
                }
                Label {
                    text: "Velmor Studio"
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Item { Layout.preferredWidth: 24 }
            TextField {
                id: search
                objectName: "searchField"
                Layout.preferredWidth: 380
                Layout.alignment: Qt.AlignVCenter
                placeholderText: qsTr("Search scenes by name (Ctrl+F)")
                selectByMouse: true
                leftPadding: 30
                onTextChanged: MainViewModel.searchScenes(text)
                Keys.onEscapePressed: text = ""
                Keys.onDownPressed: browser.grid.forceActiveFocus()
                Icon {
                    name: "search"
                    color: Theme.textDim
                    anchors.left: parent.left
                    anchors.leftMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Label {
                objectName: "sceneCount"
                color: Theme.textDim
                text: MainViewModel.allScenes
                      ? qsTr("%1 of %2 scenes").arg(browser.grid.count).arg(MainViewModel.allScenes.count)
                      : ""
            }
            Item { Layout.fillWidth: true }
            Label {
                objectName: "selectedCount"
                visible: window.selectedCount > 0
                color: Theme.accent
                // With a scene selection active, the marks are that playlist's scenes.
                readonly property var selection: MainViewModel.activePlaylist && !MainViewModel.activePlaylist.isPlaylist
                                                 ? MainViewModel.activePlaylist : null
                text: selection ? qsTr("%1 in “%2”").arg(window.selectedCount).arg(selection.name)
                                : qsTr("%1 selected").arg(window.selectedCount)
                ToolTip.visible: selectionHover.hovered && !!selection
                ToolTip.text: qsTr("The marked scenes are the scenes of the scene selection “%1”; marking changes it.")
                              .arg(selection ? selection.name : "")
                HoverHandler { id: selectionHover }
            }
            Button {
                objectName: "clearSelection"
                visible: window.selectedCount > 0
                flat: true
                text: qsTr("Clear selection")
                // With a scene selection active the marks are its scenes: ask before emptying it.
                onClicked: {
                    var p = MainViewModel.activePlaylist;
                    if (p && !p.isPlaylist) {
                        confirmClear.target = p.name;
                        confirmClear.open();
                    } else {
                        window.clearSelection();
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: confirmClear
        property string target: ""
        title: qsTr("Empty the scene selection")
        acceptText: qsTr("Empty it")
        message: qsTr("The marked scenes are the scenes of “%1”. Unmarking them all removes every scene from it.").arg(target)
        onAccepted: window.clearSelection()
    }

    SplitView {
        handle: SplitHandle {}
        anchors.fill: parent
        orientation: Qt.Vertical

        // The browser: tags, grid, details.
        SplitView {
            id: browser
            handle: SplitHandle {}
            property alias grid: sceneGrid
            SplitView.fillHeight: true
            SplitView.minimumHeight: 260
            orientation: Qt.Horizontal

            TagPanel {
                SplitView.preferredWidth: 230
                SplitView.minimumWidth: 170
            }
            SceneGrid {
                id: sceneGrid
                SplitView.fillWidth: true
                SplitView.minimumWidth: 380
                onSelectionEdited: window.recountSelected()
                onSceneDragMoved: timeline.dragOver(at)
                onSceneDragDropped: timeline.dropScene(scene, at)
            }
            SceneDetails {
                id: details
                viewModel: MainViewModel
                editable: true
                SplitView.preferredWidth: 330
                SplitView.minimumWidth: 260
                selectedCount: window.selectedCount
                timelineAvailable: timeline.isTimeline
                timelineRowChosen: timeline.currentRow >= 0
                onAddToTimeline: timeline.insertActiveScene()
                onSetOnTimelineRow: timeline.setActiveSceneOn(timeline.currentRow)
            }
        }

        // The workspace: playlists and the active playlist's timeline and recording.
        Rectangle {
            SplitView.preferredHeight: Math.max(240, window.height * 0.34)
            SplitView.minimumHeight: 200
            color: Theme.window

            RowLayout {
                anchors.fill: parent
                spacing: 1

                PlaylistPanel {
                    id: playlists
                    viewModel: MainViewModel
                    Layout.preferredWidth: 260
                    Layout.fillHeight: true
                }
                Pane {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    padding: 0
                    background: Rectangle { color: Theme.panel }
                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 0
                        TabBar {
                            id: tabs
                            Layout.fillWidth: true
                            background: Rectangle { color: Theme.panel }
                            TabButton { objectName: "timelineTab"; text: qsTr("Timeline"); width: implicitWidth + 20 }
                            TabButton { objectName: "recordingTab"; text: qsTr("Recording"); width: implicitWidth + 20 }
                        }
                        StackLayout {
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            currentIndex: tabs.currentIndex
                            TimelinePanel { id: timeline }
                            RecordingPanel { }
                        }
                    }
                }
            }
        }
    }
}
