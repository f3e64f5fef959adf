import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// The tag filter: every tag of the catalogue with the number of scenes that carry it.
// A scene must carry every ticked tag to stay in the grid.
Pane {
    id: root
    padding: 0
    background: Rectangle { color: Theme.panel }

    readonly property var typeNames: ["Background", "Foreground", "Postprocessing", "Transition", "Standalone"]
    property string filterText: ""
    property int ticked: 0

    // The tag list never changes while the program runs; sort it once for reading.
    readonly property var allTags: {
        var model = MainViewModel.tags;
        var list = model ? model.toVarArray() : [];
        list.sort(function (a, b) {
            return b.score - a.score || a.name.localeCompare(b.name);
        });
        return list;
    }

    function group(kind) {
        var needle = filterText.toLowerCase();
        return allTags.filter(function (t) {
            var isType = typeNames.indexOf(t.name) >= 0;
            var isOrigin = t.name === "User";
            var inGroup = kind === "type" ? isType : kind === "origin" ? isOrigin : (!isType && !isOrigin);
            return inGroup && (needle.length === 0 || t.name.toLowerCase().indexOf(needle) >= 0);
        });
    }

    function recount() {
        var n = 0;
        for (var i = 0; i < allTags.length; ++i)
            if (allTags[i].selected)
                ++n;
        ticked = n;
    }

    function tick(tag, on) {
        MainViewModel.selectTag(tag.name, on);
        recount();
    }

    function clearAll() {
        for (var i = 0; i < allTags.length; ++i)
            if (allTags[i].selected)
                MainViewModel.selectTag(allTags[i].name, false);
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
            Layout.topMargin: 6
            Label {
                text: qsTr("Tags")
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

        TextField {
            id: tagSearch
            objectName: "tagSearch"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.panelPadding
            Layout.rightMargin: Theme.panelPadding
            placeholderText: qsTr("Find a tag")
            selectByMouse: true
            onTextChanged: root.filterText = text
        }

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.panelPadding
            Layout.rightMargin: Theme.panelPadding
            visible: root.ticked > 0
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: Theme.textDim
            text: qsTr("While tags are ticked, scenes that cannot be relicensed are hidden.")
        }

        Label {
            objectName: "noTags"
            Layout.fillWidth: true
            Layout.margins: Theme.panelPadding
            visible: root.group("type").length + root.group("origin").length + root.group("tags").length === 0
            wrapMode: Text.WordWrap
            color: Theme.textDim
            text: root.allTags.length === 0 ? qsTr("No tags yet: they come with the scenes.")
                                            : qsTr("No tag matches “%1”.").arg(root.filterText)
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
                TagGroup { width: parent.width; title: qsTr("Scene type"); tags: root.group("type"); onToggled: root.tick(tag, on) }
                TagGroup { width: parent.width; title: qsTr("Origin"); tags: root.group("origin"); onToggled: root.tick(tag, on) }
                TagGroup { width: parent.width; title: qsTr("Tags"); tags: root.group("tags"); onToggled: root.tick(tag, on) }
            }
        }
    }
}
