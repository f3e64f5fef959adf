import QtQuick 2.15
import QtTest 1.15
import Velmor 1.0
import "../../qml/common/qml"

// The tag block both programs' filters are made of: labels, counts and ticks.
Item {
    width: 300
    height: 400

    TagViewModel { id: night; name: "Night"; score: 3 }
    TagViewModel { id: post; name: "Postprocessing"; score: 2.6 }
    TagViewModel { id: inPlaylist; name: "Selected"; score: 12 }

    TagGroup {
        id: group
        width: 300
        title: "Tags"
        tags: [night, post, inPlaylist]
    }
    TagGroup { id: empty; y: 200; width: 300; title: "Empty"; tags: [] }
    SignalSpy { id: toggledSpy; target: group; signalName: "toggled" }

    TestCase {
        name: "TagGroup"
        when: windowShown

        function init() {
            group.labeler = function (name) { return Theme.typeLabel(name); };
            group.unscored = [];
            night.selected = false;
            toggledSpy.clear();
        }

        function row(name) {
            return findChild(group, "tag_" + name);
        }
        function texts(item) {
            var out = [];
            var stack = [item];
            while (stack.length) {
                var it = stack.pop();
                if (it.text !== undefined && typeof it.text === "string" && it.visible)
                    out.push(it.text);
                for (var i = 0; i < it.children.length; ++i)
                    stack.push(it.children[i]);
                if (it.contentItem && it.contentItem !== it)
                    stack.push(it.contentItem);
            }
            return out;
        }

        function test_hiddenWithoutTags() {
            verify(group.visible);
            verify(!empty.visible);
        }

        function test_labelAndRoundedCount() {
            var t = texts(row("Postprocessing"));
            verify(t.indexOf("Post-processing") >= 0, t);
            verify(t.indexOf("3") >= 0, t); // 2.6 rounds to 3
        }

        function test_ownLabels() {
            group.labeler = function (name) { return name === "Selected" ? "In the playlist" : name; };
            verify(texts(row("Selected")).indexOf("In the playlist") >= 0, texts(row("Selected")));
        }

        function test_unscoredEntriesShowNoCount() {
            group.unscored = ["Selected"];
            verify(texts(row("Selected")).indexOf("12") < 0, texts(row("Selected")));
            verify(texts(row("Night")).indexOf("3") >= 0, texts(row("Night")));
        }

        function test_clickAsksForTheOtherState() {
            mouseClick(row("Night"));
            compare(toggledSpy.count, 1);
            compare(toggledSpy.signalArguments[0][0], night);
            compare(toggledSpy.signalArguments[0][1], true);
            night.selected = true;
            mouseClick(row("Night"));
            compare(toggledSpy.signalArguments[1][1], false);
        }
    }
}
