import QtQuick 2.15
import QtTest 1.15
import "../../qml/common/qml"

// The notice bar both programs show failures in: one line per message, errors set apart,
// a repeated message not added twice, dismissing one or all, older lines counted.
Item {
    width: 600
    height: 500

    // Stands in for a main view model.
    QtObject {
        id: viewModel
        signal notice(string message, bool isError)
    }

    NoticeBar {
        id: bar
        width: 600
        source: viewModel
        maximumShown: 2
    }

    TestCase {
        name: "NoticeBar"
        when: windowShown

        function init() {
            bar.dismissAll();
        }

        function lines() {
            var out = [];
            for (var i = 0; i < bar.children.length; ++i) {
                var c = bar.children[i];
                if (c.objectName === "notice" && c.visible)
                    out.push((c.isError ? "error: " : "info: ") + c.message);
            }
            return out;
        }
        function child(name, index) {
            var hits = [];
            for (var i = 0; i < bar.children.length; ++i)
                if (bar.children[i].objectName === "notice")
                    hits.push(bar.children[i]);
            return findChild(hits[index], name);
        }

        function test_showsEachNoticeOfTheSource() {
            viewModel.notice("Could not save a.vxp: Permission denied", true);
            viewModel.notice("Imported b.vxc", false);
            compare(lines(), ["error: Could not save a.vxp: Permission denied", "info: Imported b.vxc"]);
        }

        function test_aRepeatedMessageMovesToTheEnd() {
            viewModel.notice("one", true);
            viewModel.notice("two", true);
            viewModel.notice("one", true);
            compare(bar.count, 2);
            compare(lines(), ["error: two", "error: one"]);
        }

        function test_dismissingOne() {
            viewModel.notice("one", true);
            viewModel.notice("two", false);
            waitForRendering(bar);
            mouseClick(child("dismissNotice", 0));
            compare(lines(), ["info: two"]);
        }

        function test_olderLinesAreCountedUntilDismissed() {
            viewModel.notice("one", true);
            viewModel.notice("two", true);
            viewModel.notice("three", true);
            compare(lines(), ["error: two", "error: three"]);
            var overflow = findChild(bar, "noticeOverflow");
            verify(overflow.visible);
            mouseClick(findChild(bar, "dismissAllNotices"));
            compare(bar.count, 0);
            verify(!overflow.visible);
        }
    }
}
