import QtQuick 2.15
import QtTest 1.15
import "../../qml/common/qml"

// The shared theme's text helpers, as both programs show them.
TestCase {
    name: "Theme"

    function test_clock_data() {
        return [
            { tag: "zero", seconds: 0, text: "0:00" },
            { tag: "under a minute", seconds: 59, text: "0:59" },
            { tag: "minutes", seconds: 75, text: "1:15" },
            { tag: "fraction dropped", seconds: 75.9, text: "1:15" },
            { tag: "hour, minutes padded", seconds: 3725, text: "1:02:05" },
            { tag: "hour, two-digit minutes", seconds: 4500, text: "1:15:00" },
            { tag: "negative reads as zero", seconds: -5, text: "0:00" }
        ];
    }
    function test_clock(data) {
        compare(Theme.clock(data.seconds), data.text);
    }

    function test_typeLabel_data() {
        return [
            { tag: "post-processing spelled out", type: "Postprocessing", text: "Post-processing" },
            { tag: "other types as they are", type: "Background", text: "Background" },
            { tag: "user tag", type: "Night", text: "Night" },
            { tag: "none", type: undefined, text: "" }
        ];
    }
    function test_typeLabel(data) {
        compare(Theme.typeLabel(data.type), data.text);
    }

    function test_typeColorSetsTypesApart() {
        var types = ["Background", "Foreground", "Postprocessing", "Transition"];
        var seen = {};
        for (var i = 0; i < types.length; ++i) {
            var c = Theme.typeColor(types[i]);
            verify(!seen[c], types[i] + " shares its colour");
            seen[c] = true;
            verify(c !== Theme.typeColor("Night"), types[i] + " looks like a user tag");
        }
    }
}
