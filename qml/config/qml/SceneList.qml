import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// The catalogue as a list with a tick per scene: ticked scenes belong to the playlist
// being edited. Search and the bulk buttons work on the scenes the list shows.
Pane {
    id: root
    padding: 0
    background: Rectangle { color: Theme.window }
    readonly property var playlist: ConfigViewModel.activePlaylist
    property alias count: list.count
    property alias searchField: search

    // The playlist's count follows single ticks too (the bulk operations keep it themselves).
    function recount() {
        ConfigViewModel.updateScenesSelected();
    }

    function setSelected(scene, on) {
        if (!playlist || !scene || scene.selected === on)
            return;
        scene.selected = on;
        recount();
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.panelPadding
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            TextField {
                id: search
                objectName: "searchField"
                Layout.fillWidth: true
                Layout.maximumWidth: 420
                placeholderText: qsTr("Search scenes by name (Ctrl+F)")
                selectByMouse: true
                leftPadding: 30
                onTextChanged: ConfigViewModel.searchScenes(text)
                Keys.onEscapePressed: text = ""
                Keys.onDownPressed: list.forceActiveFocus()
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
                text: ConfigViewModel.allScenes ? qsTr("%1 of %2 shown").arg(list.count).arg(ConfigViewModel.allScenes.count) : ""
            }
            Item { Layout.fillWidth: true }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            enabled: !!root.playlist
            Label {
                Layout.fillWidth: true
                elide: Text.ElideRight
                text: root.playlist ? (root.playlist.scenesSelected === 1 ? qsTr("<b>%1</b> holds 1 scene") : qsTr("<b>%1</b> holds %2 scenes"))
                                      .arg(root.playlist.name).arg(root.playlist.scenesSelected)
                                    : qsTr("Choose a playlist to pick its scenes")
                textFormat: Text.StyledText
                color: root.playlist ? Theme.text : Theme.textDim
            }
            Button { objectName: "selectAll"; text: qsTr("Select all"); flat: true; onClicked: ConfigViewModel.selectAllScenes() }
            Button { objectName: "selectNone"; text: qsTr("Select none"); flat: true; onClicked: ConfigViewModel.deselectAllScenes() }
            Button { objectName: "toggleAll"; text: qsTr("Invert"); flat: true; onClicked: ConfigViewModel.toggleAllScenes() }
        }

        ListView {
            id: list
            objectName: "sceneList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: ConfigViewModel.filteredScenes
            currentIndex: -1
            spacing: 2
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            keyNavigationEnabled: true

            // Start with the first scene shown in the details rather than an empty panel.
            Component.onCompleted: {
                if (!ConfigViewModel.activeScene && count > 0) {
                    currentIndex = 0;
                    ConfigViewModel.activeScene = itemAtIndex(0) ? itemAtIndex(0).scene : null;
                }
            }

            onCurrentIndexChanged: {
                if (activeFocus && currentItem && currentItem.scene !== ConfigViewModel.activeScene)
                    ConfigViewModel.activeScene = currentItem.scene;
            }
            Keys.onSpacePressed: if (currentItem) root.setSelected(currentItem.scene, !currentItem.scene.selected)
            Keys.onReturnPressed: if (ConfigViewModel.activeScene) ConfigViewModel.previewSelectedScene()

            // A search or a tag keeps the rows on screen and the current one.
            property ViewedRows viewedRows: ViewedRows { view: list }

            delegate: Rectangle {
                id: row
                // The catalogue's one role is called "model"; in a delegate that name
                // resolves to the role's value, the scene view model itself.
                property var scene: model
                readonly property bool active: scene === ConfigViewModel.activeScene
                width: list.width - 10
                height: 60
                radius: Theme.radius
                color: active ? Theme.accentSoft : (mouse.containsMouse ? Theme.raised : Theme.panel)
                border.width: ListView.isCurrentItem && list.activeFocus ? 1 : 0
                border.color: Theme.accent

                MouseArea {
                    id: mouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        list.currentIndex = index;
                        list.forceActiveFocus();
                        ConfigViewModel.activeScene = row.scene;
                    }
                    onDoubleClicked: {
                        ConfigViewModel.activeScene = row.scene;
                        ConfigViewModel.previewSelectedScene();
                    }
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 12
                    spacing: 10
                    CheckBox {
                        objectName: "sceneCheck"
                        enabled: !!root.playlist
                        checked: row.scene ? row.scene.selected : false
                        onToggled: root.setSelected(row.scene, checked)
                        focusPolicy: Qt.NoFocus
                    }
                    SceneThumbnail {
                        Layout.preferredHeight: 48
                        Layout.preferredWidth: 85
                        scene: row.scene
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: row.scene ? row.scene.name : ""
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.scene && row.scene.author ? row.scene.author : ""
                            color: Theme.textDim
                            font.pixelSize: 12
                            elide: Text.ElideRight
                        }
                    }
                    Label {
                        visible: row.scene && !row.scene.official
                        text: qsTr("User")
                        color: Theme.textDim
                        font.pixelSize: 11
                    }
                    Label {
                        visible: row.scene && !row.scene.relicensingPossible
                        text: qsTr("No relicensing")
                        color: Theme.textFaint
                        font.pixelSize: 11
                    }
                    TypeBadge { type: row.scene ? row.scene.type : ""; compact: true }
                }
            }

            Label {
                anchors.centerIn: parent
                visible: list.count === 0
                color: Theme.textDim
                text: ConfigViewModel.allScenes && ConfigViewModel.allScenes.count > 0
                      ? qsTr("No scene matches the search and the filter.") : qsTr("No scenes installed.")
            }
        }
    }
}
