import QtQuick 2.15
import QtQuick.Controls 2.15
import Velmor 1.0
import "."

// The filtered catalogue as a grid of cards. Arrow keys move through it and make the
// scene under the cursor active; Space marks it, Enter previews it.
FocusScope {
    id: root
    property alias count: grid.count
    property alias view: grid
    signal selectionEdited()
    signal sceneDragMoved(point at)
    signal sceneDragDropped(var scene, point at)

    function toggleSelected(scene) {
        if (!scene)
            return;
        scene.selected = !scene.selected;
        root.selectionEdited();
    }

    function pick(index, scene, modifiers) {
        grid.currentIndex = index;
        grid.forceActiveFocus();
        if (modifiers & Qt.ControlModifier)
            toggleSelected(scene);
        MainViewModel.activeScene = scene;
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.window
    }

    GridView {
        id: grid
        objectName: "sceneGrid"
        anchors.fill: parent
        anchors.margins: 4
        focus: true
        clip: true
        model: MainViewModel.filteredScenes
        readonly property int columns: Math.max(1, Math.floor(width / 190))
        cellWidth: Math.floor(width / columns)
        cellHeight: Math.round((cellWidth - 22) * 9 / 16) + 62
        keyNavigationEnabled: true
        currentIndex: -1
        highlightFollowsCurrentItem: false
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        delegate: SceneCard {
            width: grid.cellWidth
            height: grid.cellHeight
            // The catalogue's one role is called "model"; in a delegate that name
            // resolves to the role's value, the scene view model itself.
            scene: model
            active: scene === MainViewModel.activeScene
            current: GridView.isCurrentItem && grid.activeFocus
            onPicked: root.pick(index, scene, modifiers)
            onSelectionToggled: root.toggleSelected(scene)
            onDragMoved: root.sceneDragMoved(at)
            onDragDropped: root.sceneDragDropped(scene, at)
            onPreviewRequested: {
                MainViewModel.activeScene = scene;
                MainViewModel.previewSelectedScene();
            }
        }

        // Start with the first scene shown in the details rather than an empty panel.
        Component.onCompleted: {
            if (!MainViewModel.activeScene && count > 0) {
                currentIndex = 0;
                MainViewModel.activeScene = itemAtIndex(0) ? itemAtIndex(0).scene : null;
            }
        }

        // Moving with the keys picks the scene under the cursor.
        onCurrentIndexChanged: {
            if (activeFocus && currentItem && currentItem.scene !== MainViewModel.activeScene)
                MainViewModel.activeScene = currentItem.scene;
        }
        Keys.onSpacePressed: if (currentItem) root.toggleSelected(currentItem.scene)
        Keys.onReturnPressed: if (MainViewModel.activeScene) MainViewModel.previewSelectedScene()
        Keys.onEnterPressed: if (MainViewModel.activeScene) MainViewModel.previewSelectedScene()

        // A search or a tag keeps the cards on screen and the current one.
        property ViewedRows viewedRows: ViewedRows { view: grid }
    }

    Column {
        anchors.centerIn: parent
        spacing: 6
        visible: grid.count === 0
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: MainViewModel.allScenes && MainViewModel.allScenes.count > 0
                  ? qsTr("No scene matches the search and the selected tags.")
                  : qsTr("No scenes installed.")
            color: Theme.textDim
            font.pixelSize: 15
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Change the search text or untick some tags.")
            visible: MainViewModel.allScenes && MainViewModel.allScenes.count > 0
            color: Theme.textFaint
            font.pixelSize: 12
        }
    }
}
