import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// Playlists and their scenes: the playlists and the filter on the left, the scene
// list in the middle, the picked scene on the right.
Item {
    id: page
    property alias sceneList: scenes
    property alias playlistPanel: playlists

    SplitView {
        handle: SplitHandle {}
        anchors.fill: parent
        orientation: Qt.Horizontal

        SplitView {
            handle: SplitHandle {}
            orientation: Qt.Vertical
            SplitView.preferredWidth: 270
            SplitView.minimumWidth: 220
            PlaylistPanel {
                id: playlists
                viewModel: ConfigViewModel
                runChoice: true
                playMode: "f"
                newName: qsTr("New playlist")
                addTip: qsTr("New playlist (Ctrl+N)")
                emptyText: qsTr("No playlists yet. Press + to make one.")
                SplitView.preferredHeight: page.height * 0.42
                SplitView.minimumHeight: 140
            }
            TagFilter {
                SplitView.fillHeight: true
                SplitView.minimumHeight: 140
            }
        }
        SceneList {
            id: scenes
            SplitView.fillWidth: true
            SplitView.minimumWidth: 420
        }
        SceneDetails {
            viewModel: ConfigViewModel
            emptyText: qsTr("Pick a scene in the list to see its details and preview it.")
            previewTip: qsTr("Show the scene in the player with the current settings (Enter)")
            SplitView.preferredWidth: 320
            SplitView.minimumWidth: 250
        }
    }
}
