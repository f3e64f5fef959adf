import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// The active scene: what it is, who made it, its licence, and previews in the player.
Pane {
    id: root
    padding: 0
    background: Rectangle { color: Theme.panel }
    readonly property var scene: ConfigViewModel.activeScene

    Label {
        anchors.centerIn: parent
        visible: !root.scene
        width: parent.width - 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: Theme.textDim
        text: qsTr("Pick a scene in the list to see its details and preview it.")
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        visible: !!root.scene
        clip: true
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
        contentWidth: availableWidth

        ColumnLayout {
            width: scroll.availableWidth
            spacing: 10
            SceneThumbnail {
                Layout.fillWidth: true
                Layout.preferredHeight: width * 9 / 16
                radius: 0
                scene: root.scene
                showName: true
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.panelPadding
                Layout.rightMargin: Theme.panelPadding
                Layout.bottomMargin: Theme.panelPadding
                spacing: 8
                Label {
                    objectName: "detailsName"
                    Layout.fillWidth: true
                    text: root.scene ? root.scene.name : ""
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    wrapMode: Text.WordWrap
                }
                RowLayout {
                    spacing: 8
                    TypeBadge { type: root.scene ? root.scene.type : "" }
                    Label {
                        text: root.scene ? (root.scene.official ? qsTr("Installed") : qsTr("User scene")) : ""
                        color: Theme.textDim
                        font.pixelSize: 12
                    }
                }
                Label {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.scene && root.scene.author ? qsTr("by %1").arg(root.scene.author) : ""
                    color: Theme.textDim
                    elide: Text.ElideRight
                }
                Label {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.scene ? root.scene.description : ""
                    wrapMode: Text.WordWrap
                    font.pixelSize: 13
                }
                RowLayout {
                    spacing: 10
                    Button {
                        objectName: "previewButton"
                        text: qsTr("▶  Preview")
                        highlighted: true
                        onClicked: ConfigViewModel.previewSelectedScene()
                        ToolTip.visible: hovered
                        ToolTip.delay: 600
                        ToolTip.text: qsTr("Show the scene in the player with the current settings (Enter)")
                    }
                    Button {
                        objectName: "previewVRButton"
                        text: qsTr("Preview in VR")
                        onClicked: ConfigViewModel.previewSelectedSceneVR()
                    }
                }
                SectionTitle { title: qsTr("Licence") }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Image {
                        objectName: "licenseIcon"
                        source: root.scene ? root.scene.licenseImage : ""
                        visible: source.toString().length > 0 && status === Image.Ready
                        sourceSize.height: 31
                        fillMode: Image.PreserveAspectFit
                    }
                    Label {
                        Layout.fillWidth: true
                        textFormat: Text.StyledText
                        linkColor: Theme.accent
                        wrapMode: Text.WrapAnywhere
                        font.pixelSize: 12
                        color: Theme.textDim
                        text: !root.scene ? "" : root.scene.licenseUrl
                              ? "<a href=\"" + root.scene.licenseUrl + "\">" + qsTr("Licence terms") + "</a>"
                              : qsTr("No licence given")
                        onLinkActivated: Qt.openUrlExternally(link)
                    }
                }
                Label {
                    text: root.scene ? (root.scene.relicensingPossible ? qsTr("Relicensing possible") : qsTr("Cannot be relicensed")) : ""
                    color: Theme.textDim
                    font.pixelSize: 12
                }
                SectionTitle { title: qsTr("Tags"); visible: root.scene && root.scene.tags.length > 0 }
                Flow {
                    Layout.fillWidth: true
                    spacing: 6
                    Repeater {
                        model: root.scene ? root.scene.tags : []
                        delegate: Rectangle {
                            implicitWidth: tagText.implicitWidth + 20
                            implicitHeight: 24
                            radius: 12
                            color: Theme.raised
                            border.color: Theme.border
                            Text { id: tagText; anchors.centerIn: parent; text: modelData; color: Theme.text; font.pixelSize: 12 }
                        }
                    }
                }
            }
        }
    }
}
