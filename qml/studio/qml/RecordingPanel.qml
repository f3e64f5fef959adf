import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Qt.labs.platform 1.1 as Platform
import Velmor 1.0
import "."

// Recording settings of the active timeline, the two recordings (final and preview) and,
// while one runs, its progress with a way to cancel it. The rest of the Studio stays
// usable; only the settings of the playlist being recorded wait until it ends.
Item {
    id: root
    readonly property var playlist: MainViewModel.activePlaylist
    readonly property bool usable: !!playlist && playlist.isPlaylist
    // The settings can be changed: a timeline, not being recorded.
    readonly property bool editable: usable && !MainViewModel.activePlaylistLocked
    readonly property bool mp4: !!playlist && playlist.recordFormat === "mp4"
    // When the last recording in this run ended; its result is shown until the next one starts.
    property string lastRecordingTime: ""

    readonly property string musicFolder: {
        var music = Platform.StandardPaths.writableLocation(Platform.StandardPaths.MusicLocation).toString();
        return music.indexOf("file://") === 0 ? decodeURIComponent(music.substring(7)) : "";
    }

    function record(finalVideo) {
        lastRecordingTime = "";
        MainViewModel.startRecording(finalVideo);
    }

    // 75 -> "1:15"
    function clock(seconds) {
        var s = Math.max(0, seconds);
        var minutes = Math.floor(s / 60);
        var rest = s % 60;
        return minutes + ":" + (rest < 10 ? "0" : "") + rest;
    }

    readonly property string progressText: {
        if (!MainViewModel.recording)
            return "";
        var recorded = MainViewModel.recordingPlaylist;
        var step;
        switch (MainViewModel.recordingPass) {
        case "rendering":
            step = qsTr("Rendering frame %1 of %2").arg(MainViewModel.recordingFramesDone).arg(MainViewModel.recordingFramesTotal);
            break;
        case "combining":
            step = recorded && recorded.musicFile ? qsTr("Adding the music") : qsTr("Writing the video file");
            break;
        default:
            step = qsTr("Encoding the MP4 video, frame %1 of %2").arg(MainViewModel.recordingFramesDone).arg(MainViewModel.recordingFramesTotal);
        }
        var times = qsTr("%1 elapsed").arg(clock(MainViewModel.recordingElapsed));
        if (MainViewModel.recordingRemaining >= 0)
            times += " · " + qsTr("about %1 left").arg(clock(MainViewModel.recordingRemaining));
        var which = recorded && recorded !== root.playlist ? qsTr("Recording “%1”: ").arg(recorded.name) : "";
        return which + step + " · " + times;
    }

    Connections {
        target: MainViewModel
        function onRecordingFinished() {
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
                visible: root.usable && !MainViewModel.recording && !MainViewModel.canRecord
                color: Theme.textDim
                wrapMode: Text.WordWrap
                text: qsTr("The timeline is empty: add a scene to it to record a video.")
            }

            // The running recording: how far it is, and a way out.
            ColumnLayout {
                objectName: "recordingProgress"
                Layout.fillWidth: true
                visible: MainViewModel.recording
                spacing: 2
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    ProgressBar {
                        objectName: "recordingProgressBar"
                        Layout.fillWidth: true
                        from: 0
                        to: 1
                        value: MainViewModel.recordingProgress
                    }
                    Button {
                        objectName: "cancelRecording"
                        text: qsTr("Cancel")
                        onClicked: MainViewModel.cancelRecording()
                    }
                }
                Label {
                    objectName: "recordingProgressText"
                    Layout.fillWidth: true
                    text: root.progressText
                    color: Theme.textDim
                    elide: Text.ElideRight
                    font.pixelSize: 12
                }
            }

            // Green only when the video was made; otherwise why not, and where the render lies.
            Label {
                objectName: "recordingStatus"
                Layout.fillWidth: true
                visible: !MainViewModel.recording && root.lastRecordingTime.length > 0
                text: root.lastRecordingTime + "  " + MainViewModel.recordingMessage
                color: MainViewModel.recordingOk ? Theme.ok
                                                 : MainViewModel.recordingCancelled ? Theme.textDim : Theme.danger
                wrapMode: Text.WrapAnywhere
                font.pixelSize: 12
            }

            GridLayout {
                Layout.fillWidth: true
                enabled: root.editable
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
                Label { text: qsTr("Music file"); enabled: root.editable }
                RowLayout {
                    Layout.fillWidth: true
                    enabled: root.editable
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
                Label { text: qsTr("Video file"); enabled: root.editable }
                RowLayout {
                    Layout.fillWidth: true
                    enabled: root.editable
                    spacing: 6
                    TextField {
                        objectName: "recordOutputFile"
                        Layout.fillWidth: true
                        placeholderText: MainViewModel.videoFile
                        selectByMouse: true
                        text: root.playlist ? root.playlist.recordOutputFile : ""
                        onEditingFinished: if (root.playlist) root.playlist.recordOutputFile = text.trim()
                    }
                    Button {
                        objectName: "browseRecordOutputFile"
                        text: qsTr("Browse…")
                        onClicked: videoChooser.openAt(MainViewModel.videoFile, [])
                    }
                }
                Label { text: qsTr("Video format"); enabled: root.editable }
                RowLayout {
                    Layout.fillWidth: true
                    enabled: root.editable
                    spacing: 12
                    ComboBox {
                        objectName: "recordFormat"
                        Layout.preferredWidth: 320
                        textRole: "text"
                        valueRole: "value"
                        model: [
                            { value: "copy", text: qsTr("As rendered (Motion JPEG), quickest") },
                            { value: "mp4", text: qsTr("MP4 (H.264 + AAC) for sharing") }
                        ]
                        currentIndex: root.mp4 ? 1 : 0
                        onActivated: if (root.playlist) root.playlist.recordFormat = currentValue
                    }
                    Label { text: qsTr("Quality"); visible: root.mp4 }
                    ComboBox {
                        objectName: "recordQuality"
                        visible: root.mp4
                        Layout.preferredWidth: 230
                        textRole: "text"
                        valueRole: "value"
                        model: [
                            { value: "high", text: qsTr("High (larger file)") },
                            { value: "standard", text: qsTr("Standard") },
                            { value: "small", text: qsTr("Small file") }
                        ]
                        currentIndex: {
                            var quality = root.playlist ? root.playlist.recordQuality : "standard";
                            return quality === "high" ? 0 : quality === "small" ? 2 : 1;
                        }
                        onActivated: if (root.playlist) root.playlist.recordQuality = currentValue
                    }
                    Item { Layout.fillWidth: true }
                }
                // Where the video goes, as the rules make it (an MP4 ends in ".mp4").
                Item { width: 1; height: 1; visible: root.usable }
                Label {
                    objectName: "videoFile"
                    Layout.fillWidth: true
                    visible: root.usable
                    text: qsTr("The video is written to %1").arg(MainViewModel.videoFile)
                    color: Theme.textDim
                    elide: Text.ElideMiddle
                    font.pixelSize: 12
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
        filterName: root.mp4 ? qsTr("MP4 videos") : qsTr("AVI videos")
        filterNoun: root.mp4 ? qsTr("MP4 videos") : qsTr("AVI videos")
        nameFilters: root.mp4 ? ["*.mp4"] : ["*.avi"]
        defaultSuffix: root.mp4 ? ".mp4" : ".avi"
        fileIcon: "film"
        onChosen: if (root.playlist) root.playlist.recordOutputFile = path
    }
}
