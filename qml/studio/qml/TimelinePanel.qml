import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// The timeline of the active playlist: one row per entry with its start, its duration
// and its four layers. Rows take the active scene (insert after, or set on a row).
Item {
    id: root
    readonly property var playlist: MainViewModel.activePlaylist
    readonly property bool isTimeline: !!playlist && playlist.isPlaylist
    readonly property var timeline: isTimeline ? playlist.timeline : null
    readonly property int rowCount: timeline ? timeline.count : 0
    // The row the user chose (-1: none, insertions go to the end). Kept apart from the
    // view's current index, which the view moves to row 0 by itself.
    property int currentRow: -1
    readonly property int totalSeconds: {
        if (!timeline || timeline.count === 0)
            return 0;
        var last = timeline.getLast();
        return last ? last.startTime + last.duration : 0;
    }

    readonly property var columnWidths: ({ index: 28, start: 58, duration: 118, actions: 128 })

    // Inserts the active scene after the chosen row, or at the end when none is chosen.
    function insertActiveScene() {
        if (!timeline || !MainViewModel.activeScene)
            return;
        var at = root.currentRow >= 0 && root.currentRow < timeline.count ? root.currentRow + 1 : timeline.count;
        playlist.timelineInsertSceneAfter(at, MainViewModel.activeScene);
        root.currentRow = at;
        rows.positionViewAtIndex(at, ListView.Contain);
    }

    function setActiveSceneOn(row) {
        if (timeline && MainViewModel.activeScene && row >= 0 && row < timeline.count)
            playlist.timelineSetScene(row, MainViewModel.activeScene);
    }

    function deleteRow(row) {
        if (!timeline || row < 0 || row >= timeline.count)
            return;
        playlist.timelineDeleteScene(row);
        // The chosen row keeps pointing at the same entry, or at none once it is gone.
        if (row < root.currentRow)
            --root.currentRow;
        else if (row === root.currentRow)
            root.currentRow = -1;
    }

    onPlaylistChanged: root.currentRow = -1

    // Where a scene dragged from the grid would land: -2 nowhere, -1 after the last row,
    // else onto that row (its layer).
    property int dropRow: -2

    function dropTarget(at) {
        if (!isTimeline || !visible)
            return -2;
        var p = rows.mapFromItem(null, at.x, at.y);
        if (p.x < 0 || p.y < 0 || p.x > rows.width || p.y > rows.height)
            return -2;
        var row = rows.indexAt(p.x + rows.contentX, p.y + rows.contentY);
        return row >= 0 ? row : -1;
    }
    function dragOver(at) {
        dropRow = dropTarget(at);
    }
    function dropScene(scene, at) {
        var target = dropTarget(at);
        dropRow = -2;
        if (target === -1) {
            currentRow = -1;
            playlist.timelineInsertSceneAfter(timeline.count, scene);
            rows.positionViewAtEnd();
        } else if (target >= 0) {
            currentRow = target;
            playlist.timelineSetScene(target, scene);
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.panelPadding
            Layout.rightMargin: Theme.panelPadding
            Layout.preferredHeight: 40
            spacing: 10
            Label {
                visible: !!root.playlist
                text: root.playlist ? root.playlist.name : ""
                font.pixelSize: 15
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.maximumWidth: 260
            }
            Label {
                visible: root.isTimeline
                text: (root.rowCount === 1 ? qsTr("1 entry") : qsTr("%1 entries").arg(root.rowCount)) + " · " + Theme.clock(root.totalSeconds)
                color: Theme.textDim
                font.pixelSize: 12
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "insertActiveScene"
                visible: root.isTimeline
                enabled: !!MainViewModel.activeScene
                text: qsTr("Insert scene")
                highlighted: true
                onClicked: root.insertActiveScene()
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: !MainViewModel.activeScene ? qsTr("Pick a scene first")
                    : root.currentRow >= 0 ? qsTr("Insert “%1” after row %2").arg(MainViewModel.activeScene.name).arg(root.currentRow + 1)
                    : qsTr("Add “%1” at the end").arg(MainViewModel.activeScene.name)
            }
            Button {
                objectName: "setActiveScene"
                visible: root.isTimeline
                enabled: !!MainViewModel.activeScene && root.currentRow >= 0
                text: qsTr("Set on row")
                flat: true
                onClicked: root.setActiveSceneOn(root.currentRow)
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: qsTr("Put the active scene into its layer of the chosen row")
            }
        }

        // Column titles, aligned with the rows below.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.panelPadding
            Layout.rightMargin: Theme.panelPadding + 10
            visible: root.rowCount > 0
            spacing: 8
            Repeater {
                model: [
                    { t: "#", w: root.columnWidths.index },
                    { t: qsTr("Start"), w: root.columnWidths.start },
                    { t: qsTr("Duration"), w: root.columnWidths.duration },
                    { t: "Background", w: -1 },
                    { t: "Foreground", w: -1 },
                    { t: "Postprocessing", w: -1 },
                    { t: "Transition", w: -1 },
                    { t: "", w: root.columnWidths.actions }
                ]
                delegate: Text {
                    Layout.preferredWidth: modelData.w > 0 ? modelData.w : 40
                    Layout.fillWidth: modelData.w < 0
                    text: Theme.typeLabel(modelData.t)
                    color: modelData.w < 0 ? Theme.typeColor(modelData.t) : Theme.textFaint
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
            }
        }

        ListView {
            id: rows
            objectName: "timelineRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 4
            clip: true
            model: root.timeline
            spacing: 4
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: TimelineRow {
                width: rows.width - 10
                x: Theme.panelPadding / 2
                entry: model.qtObject
                row: index
                current: index === root.currentRow
                dropHover: index === root.dropRow
                columnWidths: root.columnWidths
                onChosen: root.currentRow = index
                onDurationEdited: {
                    entry.duration = value;
                    root.playlist.updateSceneStartTimes();
                }
                onPlay: root.playlist.timelinePlayScene(index)
                onInsertAfter: { root.currentRow = index; root.insertActiveScene(); }
                onSetScene: root.setActiveSceneOn(index)
                onRemove: root.deleteRow(index)
                onShowScene: MainViewModel.activeScene = scene
            }
        }
    }

    // Dropping below the rows adds the scene at the end.
    Rectangle {
        x: rows.x + 4
        y: rows.y + (rows.contentHeight > 0 ? Math.min(rows.contentHeight, rows.height - 36) : 4)
        width: rows.width - 8
        height: 32
        visible: root.dropRow === -1
        radius: Theme.radius
        color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.12)
        border.color: Theme.accent
        Label {
            anchors.centerIn: parent
            text: qsTr("Drop to add at the end")
            color: Theme.accent
        }
    }

    Label {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 520)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: Theme.textDim
        visible: text.length > 0
        text: !root.playlist ? qsTr("No playlist is active. Choose one on the left or press + to start a timeline.")
            : !root.isTimeline ? qsTr("“%1” is a scene selection: its scenes are the ones ticked in the grid. Press + to start a timeline.").arg(root.playlist.name)
            : root.rowCount === 0 ? qsTr("The timeline is empty. Drag a scene here, or pick one and press “Insert scene”.")
            : ""
    }
}
