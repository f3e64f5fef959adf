import QtQuick 2.15
import QtQuick.Window 2.15
import "."

// A scene's thumbnail, loaded in the background and cached; while it loads, or when
// the scene has none, a tinted placeholder in the scene type's colour stands in.
Rectangle {
    id: thumb
    property var scene: null
    property bool showName: false
    // Letterboxed instead of cropped, for frames that are not 16:9.
    property bool fit: false
    readonly property bool loaded: image.status === Image.Ready
    color: scene ? Qt.darker(Theme.typeColor(scene.type), 3.2) : Theme.raised
    radius: 4
    clip: true

    Text {
        anchors.centerIn: parent
        width: parent.width - 8
        visible: !thumb.loaded
        text: thumb.scene ? (thumb.showName ? thumb.scene.name : "") : "—"
        color: Theme.textDim
        font.pixelSize: Math.max(9, Math.min(13, thumb.height / 5))
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
    }
    Image {
        id: image
        anchors.fill: parent
        // Decoded at the size shown (in device pixels), not at the size stored: a stored
        // picture may be 4096 pixels wide. The request grows in steps of 64 pixels so that
        // resizing a panel does not reload the picture at every pixel; until the item has
        // a size nothing is loaded, as no size would mean the stored one.
        readonly property real pixelRatio: Math.max(1, Screen.devicePixelRatio)
        sourceSize: Qt.size(Math.ceil(width * pixelRatio / 64) * 64, Math.ceil(height * pixelRatio / 64) * 64)
        source: width > 0 && height > 0 ? Theme.thumbnail(thumb.scene) : ""
        asynchronous: true
        cache: true
        fillMode: thumb.fit ? Image.PreserveAspectFit : Image.PreserveAspectCrop
        smooth: true
        opacity: status === Image.Ready ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
}
