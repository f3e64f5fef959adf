import QtQuick 2.15
import QtTest 1.15
import "../../qml/common/qml"

// A scene's tag: removable where the program edits tags, plain where it only shows them.
Item {
    width: 300
    height: 100

    TagChip { id: editable; text: "Night" }
    TagChip { id: shown; y: 40; text: "Night"; removable: false }
    SignalSpy { id: removeSpy; target: editable; signalName: "removeClicked" }

    TestCase {
        name: "TagChip"
        when: windowShown

        function closeOf(chip) {
            for (var i = 0; i < chip.children.length; ++i)
                if (chip.children[i].text === "✕")
                    return chip.children[i];
            return null;
        }

        function test_crossRemoves() {
            verify(closeOf(editable).visible);
            mouseClick(closeOf(editable));
            compare(removeSpy.count, 1);
        }

        function test_clickOnTheNameDoesNotRemove() {
            removeSpy.clear();
            mouseClick(editable, 12, editable.height / 2);
            compare(removeSpy.count, 0);
        }

        function test_plainChipHasNoCrossAndIsNarrower() {
            verify(!closeOf(shown).visible);
            verify(shown.implicitWidth < editable.implicitWidth);
        }
    }
}
