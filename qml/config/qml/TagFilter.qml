import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// The tag filter: a scene stays in the list when it passes every ticked entry.
// The first group filters by state (in the playlist or not, relicensing).
Pane {
    id: root
    padding: 0
    background: Rectangle { color: Theme.panel }

    readonly property var typeNames: ["Background", "Foreground", "Postprocessing", "Transition", "Standalone"]
    readonly property var stateNames: ["Selected", "NotSelected", "NoRelicensing", "User"]
    property int ticked: 0

    function label(name) {
        switch (name) {
        case "Selected": return qsTr("In the playlist");
        case "NotSelected": return qsTr("Not in the playlist");
        case "NoRelicensing": return qsTr("Cannot be relicensed");
        case "User": return qsTr("User scenes");
        default: return Theme.typeLabel(name);
        }
    }

    function group(kind) {
        var list = ConfigViewModel.tags;
        var out = [];
        for (var i = 0; i < list.length; ++i) {
            var t = list[i];
            var isType = typeNames.indexOf(t.name) >= 0;
            var isState = stateNames.indexOf(t.name) >= 0;
            if (kind === "state" ? isState : kind === "type" ? isType : (!isType && !isState))
                out.push(t);
        }
        if (kind === "state")
            out.sort(function (a, b) { return stateNames.indexOf(a.name) - stateNames.indexOf(b.name); });
        return out;
    }

    function recount() {
        var list = ConfigViewModel.tags, n = 0;
        for (var i = 0; i < list.length; ++i)
            if (list[i].selected)
                ++n;
        ticked = n;
    }

    function tick(tag, on) {
        // "In the playlist" and "Not in the playlist" exclude each other.
        if (on && tag.name === "Selected")
            ConfigViewModel.selectTag("NotSelected", false);
        if (on && tag.name === "NotSelected")
            ConfigViewModel.selectTag("Selected", false);
        ConfigViewModel.selectTag(tag.name, on);
        recount();
    }

    function clearAll() {
        var list = ConfigViewModel.tags;
        for (var i = 0; i < list.length; ++i)
            if (list[i].selected)
                ConfigViewModel.selectTag(list[i].name, false);
        recount();
    }

    Component.onCompleted: recount()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.panelPadding
            Layout.rightMargin: 4
            Label {
                text: qsTr("Filter")
                font.pixelSize: 15
                font.weight: Font.DemiBold
                Layout.fillWidth: true
            }
            Button {
                objectName: "clearTags"
                text: qsTr("Clear")
                flat: true
                enabled: root.ticked > 0
                onClicked: root.clearAll()
            }
        }
        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            contentWidth: availableWidth
            Column {
                width: scroll.availableWidth
                TagGroup { width: parent.width; title: qsTr("State"); tags: root.group("state"); labeler: root.label;
                           // The two playlist states carry made-up scores that only order the list.
                           unscored: ["Selected", "NotSelected"]; onToggled: root.tick(tag, on) }
                TagGroup { width: parent.width; title: qsTr("Scene type"); tags: root.group("type"); labeler: root.label; onToggled: root.tick(tag, on) }
                TagGroup { width: parent.width; title: qsTr("Tags"); tags: root.group("tags"); labeler: root.label; onToggled: root.tick(tag, on) }
            }
        }
    }
}
