import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// Velmor Configuration: the playlists and their scenes, and the player's settings by
// topic. Settings take effect in memory at once and are saved on quit, when the
// window loses focus and before the player starts.
ApplicationWindow {
    id: window
    // Shown maximized; without a window manager to do that, fill the screen.
    width: Math.max(minimumWidth, Screen.desktopAvailableWidth)
    height: Math.max(minimumHeight, Screen.desktopAvailableHeight)
    minimumWidth: 1100
    minimumHeight: 620
    color: Theme.window
    background: Rectangle { color: Theme.window }

    readonly property var pages: [
        { title: qsTr("Playlists && scenes"), name: "scenes" },
        { title: qsTr("Scene changes"), name: "sceneChanges" },
        { title: qsTr("Transitions"), name: "transitions" },
        { title: qsTr("Rendering"), name: "rendering" },
        { title: qsTr("Sound"), name: "sound" },
        { title: qsTr("Virtual reality"), name: "vr" },
        { title: qsTr("General"), name: "general" }
    ]

    // What the player runs, said plainly: one of the playlists, the installation's own
    // (until the user chooses one), another file, or nothing it can play.
    readonly property string runOrigin: ConfigViewModel.playlistToRunOrigin
    readonly property bool canPlay: runOrigin === "user" || runOrigin === "installed" || runOrigin === "other"
    readonly property string runText: {
        var name = ConfigViewModel.playlistToRunName;
        switch (runOrigin) {
        case "user": return qsTr("The player runs <b>%1</b>").arg(name);
        case "installed": return qsTr("The player runs the installation's <b>%1</b> playlist").arg(name);
        case "other": return qsTr("The player runs <b>%1</b> from another folder").arg(name);
        case "missing": return qsTr("The player's playlist <b>%1</b> is missing").arg(name);
        default: return qsTr("No playlist chosen for the player");
        }
    }

    Shortcut {
        sequence: StandardKey.Find
        onActivated: {
            nav.currentIndex = 0;
            scenesPage.sceneList.searchField.forceActiveFocus();
            scenesPage.sceneList.searchField.selectAll();
        }
    }

    Shortcut {
        sequence: StandardKey.New
        onActivated: { nav.currentIndex = 0; scenesPage.playlistPanel.addPlaylist(); }
    }
    Shortcut {
        sequence: "F2"
        onActivated: { nav.currentIndex = 0; scenesPage.playlistPanel.renameActive(); }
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
            Rectangle {
                width: 22; height: 22; radius: 6
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.accent }
                    GradientStop { position: 1; color: "#4fb3e8" }
                }
            }
            Label {
                text: "Velmor Configuration"
                font.pixelSize: 17
                font.weight: Font.DemiBold
            }
            Item { Layout.fillWidth: true }
            Label {
                objectName: "playlistToRunLabel"
                color: window.runOrigin === "missing" ? Theme.warning : Theme.textDim
                text: window.runText
                textFormat: Text.StyledText
                MouseArea {
                    id: runHover
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.NoButton
                }
                ToolTip.visible: runHover.containsMouse
                ToolTip.delay: 600
                ToolTip.text: (window.runOrigin === "installed" ? qsTr("Until you choose one of your playlists with its round button. ") : "")
                              + ConfigViewModel.playlistToRun
            }
            Button {
                objectName: "playButton"
                text: qsTr("▶  Play")
                highlighted: true
                enabled: window.canPlay
                onClicked: ConfigViewModel.viewPlaylistToRun("f")
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: qsTr("Start the player on this playlist with the current settings")
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // Topics.
        Rectangle {
            Layout.preferredWidth: 200
            Layout.fillHeight: true
            color: Theme.panel
            ListView {
                id: nav
                objectName: "pageList"
                anchors.fill: parent
                anchors.topMargin: 8
                model: window.pages
                currentIndex: 0
                interactive: false
                delegate: ItemDelegate {
                    objectName: "page_" + modelData.name
                    width: nav.width
                    height: 42
                    text: modelData.title
                    highlighted: ListView.isCurrentItem
                    leftPadding: 20
                    onClicked: nav.currentIndex = index
                    Rectangle {
                        visible: parent.highlighted
                        width: 3; height: parent.height - 12
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.accent
                        radius: 1
                    }
                }
            }
        }
        Rectangle { Layout.preferredWidth: 1; Layout.fillHeight: true; color: Theme.border }

        StackLayout {
            id: stack
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: nav.currentIndex
            ScenesPage { id: scenesPage }
            SceneChangesPage {}
            TransitionsPage {}
            RenderingPage {}
            SoundPage {}
            VRPage {}
            GeneralPage {}
        }
    }

    // Failed saves and other results the program reports, over the content, until dismissed.
    NoticeBar {
        objectName: "noticeBar"
        source: ConfigViewModel
        z: 100
        width: Math.min(parent.width - 24, 820)
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
    }
}
