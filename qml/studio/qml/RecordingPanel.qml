import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// Recording settings of the active timeline and the two recording passes. A recording
// blocks the program until the player and ffmpeg are done, so an overlay says so first.
Item {
    id: root
    readonly property var playlist: MainViewModel.activePlaylist
    readonly property bool usable: !!playlist && playlist.isPlaylist
    property bool recording: false
    property bool recordFinal: false

    // The video's default name: the playlist file's base name with ".avi", next to it.
    readonly property string defaultOutput: {
        if (!playlist || !playlist.filepath)
            return "";
        var path = playlist.filepath;
        var slash = path.lastIndexOf("/");
        var file = path.substring(slash + 1);
        var dot = file.indexOf(".");
        return path.substring(0, slash + 1) + (dot >= 0 ? file.substring(0, dot) : file) + ".avi";
    }

    function record(finalVideo) {
        recordFinal = finalVideo;
        recording = true;
        startLater.restart();
    }

    // Lets the overlay reach the screen before the recording holds the program up.
    Timer {
        id: startLater
        interval: 120
        onTriggered: {
            MainViewModel.recordVideo(root.recordFinal);
            root.recording = false;
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        clip: true
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
        contentWidth: availableWidth

        GridLayout {
            width: Math.min(scroll.availableWidth - 2 * Theme.panelPadding, 980)
            x: Theme.panelPadding
            columns: width > 760 ? 4 : 2
            columnSpacing: 14
            rowSpacing: 6
            enabled: root.usable

            Label { text: qsTr("Width (px)") }
            SpinBox {
                objectName: "recordWidth"
                Layout.fillWidth: true
                from: 16; to: 7680; stepSize: 16; editable: true
                value: root.playlist ? root.playlist.recordWidth : 1920
                onValueModified: root.playlist.recordWidth = value
            }
            Label { text: qsTr("Height (px)") }
            SpinBox {
                objectName: "recordHeight"
                Layout.fillWidth: true
                from: 16; to: 4320; stepSize: 16; editable: true
                value: root.playlist ? root.playlist.recordHeight : 1080
                onValueModified: root.playlist.recordHeight = value
            }
            Label { text: qsTr("Frames per second") }
            SpinBox {
                objectName: "recordFPS"
                Layout.fillWidth: true
                from: 1; to: 240; editable: true
                value: root.playlist ? root.playlist.recordFPS : 30
                onValueModified: root.playlist.recordFPS = value
            }
            Label {
                text: qsTr("Screen scale")
                ToolTip.visible: scaleHover.hovered
                ToolTip.text: qsTr("Used by preview recordings when above 1×")
                HoverHandler { id: scaleHover }
            }
            SpinBox {
                objectName: "recordScreenScale"
                Layout.fillWidth: true
                from: 25; to: 800; stepSize: 25; editable: true
                value: root.playlist ? Math.round(root.playlist.recordScreenScale * 100) : 100
                textFromValue: function (v) { return (v / 100).toLocaleString(Qt.locale("C"), "f", 2).replace(/\.?0+$/, "") + "×"; }
                valueFromText: function (t) { return Math.round(parseFloat(t.replace("×", "")) * 100); }
                validator: RegularExpressionValidator { regularExpression: /\s*\d+([.,]\d*)?\s*×?\s*/ }
                onValueModified: root.playlist.recordScreenScale = value / 100
            }

            Label { text: qsTr("Music file") }
            TextField {
                objectName: "musicFile"
                Layout.fillWidth: true
                Layout.columnSpan: parent.columns - 1
                placeholderText: qsTr("No music: the video stays silent")
                selectByMouse: true
                text: root.playlist ? root.playlist.musicFile : ""
                onEditingFinished: if (root.playlist) root.playlist.musicFile = text.trim()
            }
            Label { text: qsTr("Video file") }
            TextField {
                objectName: "recordOutputFile"
                Layout.fillWidth: true
                Layout.columnSpan: parent.columns - 1
                placeholderText: root.defaultOutput
                selectByMouse: true
                text: root.playlist ? root.playlist.recordOutputFile : ""
                onEditingFinished: if (root.playlist) root.playlist.recordOutputFile = text.trim()
            }
            Label { text: qsTr("ffmpeg program") }
            TextField {
                objectName: "ffmpegPath"
                Layout.fillWidth: true
                Layout.columnSpan: parent.columns - 1
                placeholderText: "ffmpeg"
                selectByMouse: true
                enabled: true
                text: MainViewModel.ffmpegPath
                onEditingFinished: MainViewModel.ffmpegPath = text.trim()
            }

            CheckBox {
                objectName: "randomizeScenes"
                Layout.columnSpan: parent.columns
                text: qsTr("Let the player pick scenes at random")
                checked: MainViewModel.randomizeScenes
                onToggled: MainViewModel.randomizeScenes = checked
            }

            Flow {
                Layout.columnSpan: parent.columns
                Layout.fillWidth: true
                spacing: 8
                Button {
                    objectName: "recordPreview"
                    text: qsTr("Record preview (half size)")
                    onClicked: root.record(false)
                }
                Button {
                    objectName: "recordFinal"
                    text: qsTr("Record final video")
                    highlighted: true
                    onClicked: root.record(true)
                }
                Button {
                    text: qsTr("Open video")
                    flat: true
                    onClicked: MainViewModel.viewVideo()
                }
                Button {
                    text: qsTr("Open folder")
                    flat: true
                    onClicked: MainViewModel.openVideoFolder()
                }
            }
        }
    }

    Label {
        anchors.centerIn: parent
        visible: !root.usable
        color: Theme.textDim
        text: qsTr("Recording needs an active timeline playlist.")
        background: Rectangle { color: Theme.window; radius: 4; opacity: 0.9 }
        padding: 10
    }

    Popup {
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: root.recording
        padding: 24
        Column {
            spacing: 12
            BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: root.recording }
            Label {
                text: root.recordFinal ? qsTr("Recording the final video…") : qsTr("Recording a preview…")
                font.pixelSize: 16
            }
            Label {
                text: qsTr("The window stays still until the player and ffmpeg have finished.")
                color: Theme.textDim
            }
        }
    }
}
