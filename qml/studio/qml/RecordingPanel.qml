import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Qt.labs.platform 1.1 as Platform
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
    // When the last recording in this run ended; its result is shown until the next one starts.
    property string lastRecordingTime: ""

    // The video's default name: the playlist file's base name with ".avi", next to it.
    readonly property string defaultOutput: {
        if (!playlist || !playlist.filepath)
            return "";
        // A rename moves the file but announces only the name: follow the name.
        var renamed = playlist.name;
        var path = playlist.filepath;
        var slash = path.lastIndexOf("/");
        var file = path.substring(slash + 1);
        var dot = file.indexOf(".");
        return path.substring(0, slash + 1) + (dot >= 0 ? file.substring(0, dot) : file) + ".avi";
    }

    // The video file a recording writes: a relative name lives in the playlist's folder.
    readonly property string outputFile: {
        var out = playlist ? playlist.recordOutputFile : "";
        if (out.length === 0)
            return defaultOutput;
        if (out.charAt(0) === "/")
            return out;
        var path = playlist.filepath;
        return path.substring(0, path.lastIndexOf("/") + 1) + out;
    }
    readonly property string musicFolder: {
        var music = Platform.StandardPaths.writableLocation(Platform.StandardPaths.MusicLocation).toString();
        return music.indexOf("file://") === 0 ? decodeURIComponent(music.substring(7)) : "";
    }

    function record(finalVideo) {
        lastRecordingTime = "";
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
            root.lastRecordingTime = new Date().toLocaleTimeString(Qt.locale(), Locale.ShortFormat);
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        clip: true
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
        // On small screens the last settings lie below the fold: show that there is more.
        ScrollBar.vertical.policy: contentHeight > availableHeight ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        contentWidth: availableWidth

        ColumnLayout {
            // Clear of the scroll bar, which lies over the right edge.
            width: Math.min(scroll.availableWidth - 2 * Theme.panelPadding - scroll.ScrollBar.vertical.width, 1100)
            x: Theme.panelPadding
            spacing: 6

            Label {
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: !root.usable
                color: Theme.textDim
                wrapMode: Text.WordWrap
                text: qsTr("Recording needs an active timeline playlist: choose one on the left or press + to start one.")
            }

            // What the panel is for comes first, so that it is in reach on small screens.
            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 6
                spacing: 8
                enabled: root.usable
                Button {
                    objectName: "recordFinal"
                    enabled: MainViewModel.canRecord
                    text: qsTr("Record video")
                    highlighted: true
                    onClicked: root.record(true)
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: qsTr("Full size, with the music")
                }
                Button {
                    objectName: "recordPreview"
                    enabled: MainViewModel.canRecord
                    text: qsTr("Record preview")
                    onClicked: root.record(false)
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: qsTr("Half size, quicker to make")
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
                CheckBox {
                    objectName: "randomizeScenes"
                    text: qsTr("Random scene order")
                    checked: MainViewModel.randomizeScenes
                    onToggled: MainViewModel.randomizeScenes = checked
                }
            }

            Label {
                Layout.fillWidth: true
                visible: root.usable && !MainViewModel.canRecord
                color: Theme.textDim
                wrapMode: Text.WordWrap
                text: qsTr("The timeline is empty: add a scene to it to record a video.")
            }

            // Green only when the video was made; otherwise why not, and where the render lies.
            Label {
                objectName: "recordingStatus"
                Layout.fillWidth: true
                visible: root.lastRecordingTime.length > 0
                text: root.lastRecordingTime + "  " + MainViewModel.recordingMessage
                color: MainViewModel.recordingOk ? Theme.ok : Theme.danger
                wrapMode: Text.WrapAnywhere
                font.pixelSize: 12
            }

            GridLayout {
                Layout.fillWidth: true
                enabled: root.usable
                columns: scroll.availableWidth > 900 ? 8 : 4
                columnSpacing: 12
                rowSpacing: 2

                Label { text: qsTr("Width") }
                PlainSpinBox {
                    objectName: "recordWidth"
                    from: 16; to: 7680; stepSize: 16; unit: "px"
                    value: root.playlist ? root.playlist.recordWidth : 1920
                    onValueModified: root.playlist.recordWidth = value
                }
                Label { text: qsTr("Height") }
                PlainSpinBox {
                    objectName: "recordHeight"
                    from: 16; to: 4320; stepSize: 16; unit: "px"
                    value: root.playlist ? root.playlist.recordHeight : 1080
                    onValueModified: root.playlist.recordHeight = value
                }
                Label { text: qsTr("Frame rate") }
                PlainSpinBox {
                    objectName: "recordFPS"
                    from: 1; to: 240; unit: "fps"
                    value: root.playlist ? root.playlist.recordFPS : 30
                    onValueModified: root.playlist.recordFPS = value
                }
                Label {
                    text: qsTr("Screen scale")
                    ToolTip.visible: scaleHover.hovered
                    ToolTip.text: qsTr("Used by preview recordings when above 1×")
                    HoverHandler { id: scaleHover }
                }
                PlainSpinBox {
                    objectName: "recordScreenScale"
                    from: 25; to: 800; stepSize: 25; scale100: true
                    value: root.playlist ? Math.round(root.playlist.recordScreenScale * 100) : 100
                    onValueModified: root.playlist.recordScreenScale = value / 100
                }
            }

            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 12
                rowSpacing: 0
                Label { text: qsTr("Music file"); enabled: root.usable }
                RowLayout {
                    Layout.fillWidth: true
                    enabled: root.usable
                    spacing: 6
                    TextField {
                        objectName: "musicFile"
                        Layout.fillWidth: true
                        placeholderText: qsTr("No music: the video stays silent")
                        selectByMouse: true
                        text: root.playlist ? root.playlist.musicFile : ""
                        onEditingFinished: if (root.playlist) root.playlist.musicFile = text.trim()
                    }
                    Button {
                        objectName: "browseMusicFile"
                        text: qsTr("Browse…")
                        onClicked: musicChooser.openAt(root.playlist.musicFile, [root.musicFolder])
                    }
                }
                Label { text: qsTr("Video file"); enabled: root.usable }
                RowLayout {
                    Layout.fillWidth: true
                    enabled: root.usable
                    spacing: 6
                    TextField {
                        objectName: "recordOutputFile"
                        Layout.fillWidth: true
                        placeholderText: root.defaultOutput
                        selectByMouse: true
                        text: root.playlist ? root.playlist.recordOutputFile : ""
                        onEditingFinished: if (root.playlist) root.playlist.recordOutputFile = text.trim()
                    }
                    Button {
                        objectName: "browseRecordOutputFile"
                        text: qsTr("Browse…")
                        onClicked: videoChooser.openAt(root.outputFile, [])
                    }
                }
                // A setting of the program, not of the playlist: always editable.
                Label { text: qsTr("ffmpeg program") }
                TextField {
                    objectName: "ffmpegPath"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    placeholderText: "ffmpeg"
                    selectByMouse: true
                    text: MainViewModel.ffmpegPath
                    onEditingFinished: MainViewModel.ffmpegPath = text.trim()
                }
            }
        }
    }

    FileChooser {
        id: musicChooser
        title: qsTr("Music for the video")
        filterName: qsTr("Audio files")
        filterNoun: qsTr("audio files")
        nameFilters: ["*.mp3", "*.wav", "*.ogg", "*.flac", "*.m4a"]
        fileIcon: "music"
        onChosen: if (root.playlist) root.playlist.musicFile = path
    }
    FileChooser {
        id: videoChooser
        title: qsTr("Save the video as")
        saving: true
        filterName: qsTr("AVI videos")
        filterNoun: qsTr("AVI videos")
        nameFilters: ["*.avi"]
        defaultSuffix: ".avi"
        fileIcon: "film"
        onChosen: if (root.playlist) root.playlist.recordOutputFile = path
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
