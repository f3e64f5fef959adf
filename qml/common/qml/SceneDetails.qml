import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// Everything about the active scene of a main view model: what it is, who made it, its
// licence, its tags and relicensing flag, and previews. Where the program edits scenes
// (editable), the tags and the flag are edited on this scene and every selected one.
Pane {
    id: root
    padding: 0
    background: Rectangle { color: Theme.panel }

    // The main view model shown: its active scene, previews and scene edits.
    property var viewModel: null
    property bool editable: false
    property string emptyText: qsTr("Pick a scene in the grid to see its details.")
    property string previewTip: qsTr("Show the scene in the player (Enter)")
    readonly property var scene: viewModel ? viewModel.activeScene : null
    // Scenes marked besides the active one; the tag edits reach them too.
    property int selectedCount: 0
    readonly property int othersSelected: scene && scene.selected ? selectedCount - 1 : selectedCount
    signal addToTimeline()
    signal setOnTimelineRow()
    property bool timelineAvailable: false
    property bool timelineRowChosen: false

    // The edits act on every selected scene; the scene shown is included even when it
    // is not selected, since that is the one the user is looking at.
    // A tag every scene the edit reaches has already is not offered.
    function tagIsNew(tag) {
        return !!scene && tag.trim().length > 0 && !viewModel.tagOnEveryEditedScene(tag, scene);
    }
    function addTag(tag) {
        tag = tag.trim();
        if (!tagIsNew(tag))
            return;
        if (!scene.selected)
            scene.addTag(tag);
        viewModel.addTag(tag);
    }
    function removeTag(tag) {
        if (!scene)
            return;
        if (!scene.selected)
            scene.removeTag(tag);
        viewModel.removeTag(tag);
    }
    function setRelicensing(on) {
        if (!scene)
            return;
        if (!scene.selected)
            scene.setRelicensingPossible(on);
        viewModel.relicensingPossible(on);
    }

    Label {
        anchors.centerIn: parent
        visible: !root.scene
        width: parent.width - 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: Theme.textDim
        text: root.emptyText
    }

    ScrollView {
        id: scroll
        objectName: "detailsScroll"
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
                // Smaller on short screens, so that more of the details stays in view.
                Layout.preferredHeight: Math.min(width * 9 / 16, root.height * 0.32)
                radius: 0
                fit: true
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
                    color: Theme.text
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Button {
                        objectName: "previewButton"
                        text: qsTr("▶  Preview")
                        highlighted: true
                        enabled: !!root.scene
                        onClicked: root.viewModel.previewSelectedScene()
                        ToolTip.visible: hovered
                        ToolTip.delay: 600
                        ToolTip.text: root.previewTip
                    }
                    Button {
                        objectName: "previewVRButton"
                        text: qsTr("Preview in VR")
                        enabled: !!root.scene
                        onClicked: root.viewModel.previewSelectedSceneVR()
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    visible: root.timelineAvailable
                    Button {
                        objectName: "addToTimeline"
                        text: qsTr("Add to timeline")
                        flat: true
                        onClicked: root.addToTimeline()
                        ToolTip.visible: hovered
                        ToolTip.delay: 600
                        ToolTip.text: qsTr("Insert after the chosen timeline row, or at the end")
                    }
                    Button {
                        text: qsTr("Set on row")
                        flat: true
                        enabled: root.timelineRowChosen
                        onClicked: root.setOnTimelineRow()
                        ToolTip.visible: hovered
                        ToolTip.delay: 600
                        ToolTip.text: qsTr("Put this scene into its layer of the chosen timeline row")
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
                        text: !root.scene ? "" : root.scene.licenseUrl
                              ? "<a href=\"" + root.scene.licenseUrl + "\">" + qsTr("Licence terms") + "</a>"
                              : qsTr("No licence given")
                        color: Theme.textDim
                        onLinkActivated: Qt.openUrlExternally(link)
                        MouseArea {
                            anchors.fill: parent
                            acceptedButtons: Qt.NoButton
                            cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor
                        }
                    }
                }
                Switch {
                    objectName: "relicensingSwitch"
                    visible: root.editable
                    Layout.fillWidth: true
                    text: qsTr("Relicensing possible")
                    checked: root.scene ? root.scene.relicensingPossible : false
                    onToggled: root.setRelicensing(checked)
                }
                Label {
                    visible: !root.editable
                    text: root.scene ? (root.scene.relicensingPossible ? qsTr("Relicensing possible") : qsTr("Cannot be relicensed")) : ""
                    color: Theme.textDim
                    font.pixelSize: 12
                }

                SectionTitle { title: qsTr("Tags"); visible: root.editable || (!!root.scene && root.scene.tags.length > 0) }
                Flow {
                    Layout.fillWidth: true
                    spacing: 6
                    Repeater {
                        model: root.scene ? root.scene.tags : []
                        delegate: TagChip {
                            objectName: "tagChip_" + modelData
                            text: modelData
                            removable: root.editable
                            onRemoveClicked: root.removeTag(modelData)
                        }
                    }
                    Label {
                        visible: root.editable && (!root.scene || root.scene.tags.length === 0)
                        text: qsTr("No tags yet")
                        color: Theme.textFaint
                        font.pixelSize: 12
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: root.editable
                    TextField {
                        id: newTag
                        objectName: "newTagField"
                        Layout.fillWidth: true
                        placeholderText: qsTr("New tag")
                        selectByMouse: true
                        // Asked again when the text, the scene, its tags or the selection change.
                        readonly property bool offered: !!root.scene && root.scene.tags !== undefined
                                                        && root.selectedCount >= 0 && root.tagIsNew(text)
                        onAccepted: if (offered) { root.addTag(text); text = ""; }
                    }
                    Button {
                        objectName: "addTagButton"
                        text: qsTr("Add")
                        enabled: newTag.offered
                        onClicked: { root.addTag(newTag.text); newTag.text = ""; }
                    }
                }
                Label {
                    objectName: "tagEverywhere"
                    Layout.fillWidth: true
                    visible: root.editable && newTag.text.trim().length > 0 && !newTag.offered
                    wrapMode: Text.WordWrap
                    font.pixelSize: 11
                    color: Theme.textDim
                    text: root.othersSelected > 0 ? qsTr("Every scene this reaches has that tag already.")
                                                  : qsTr("The scene has that tag already.")
                }
                Label {
                    Layout.fillWidth: true
                    visible: root.editable
                    wrapMode: Text.WordWrap
                    font.pixelSize: 11
                    color: root.othersSelected > 0 ? Theme.accent : Theme.textFaint
                    text: root.othersSelected > 0
                          ? (root.othersSelected === 1 ? qsTr("Tag and relicensing changes apply to this scene and 1 other selected scene.")
                                                              : qsTr("Tag and relicensing changes apply to this scene and %1 other selected scenes.").arg(root.othersSelected))
                          : qsTr("Tag and relicensing changes apply to this scene. Select more scenes in the grid to edit them together.")
                }
            }
        }
    }
}
