import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.2

// Test-only: walks a list of steps over the real user interface with real mouse and
// key events and reports each check on standard error as "UITEST PASS|FAIL <name>".
// A step's run() returns false while it waits for something; it is retried every tick
// until its timeout.
Item {
    id: driver
    property var window: null
    property var steps: []
    property string shotFile: ""
    // A folder of sample files the test made for the file choosers.
    property string mediaFolder: ""
    property int step: 0
    property int waited: 0
    property int failures: 0
    readonly property int tickMs: 40

    TestEvent { id: ev }

    function log(text) { console.log("UITEST " + text); }

    function check(name, ok, detail) {
        if (ok) {
            log("PASS " + name);
        } else {
            log("FAIL " + name + ": " + detail);
            ++failures;
        }
        return ok;
    }

    function roots() {
        var top = window.contentItem;
        while (top.parent)
            top = top.parent;
        return [top];
    }

    // Every item below the window's root, depth first, popups included.
    function all(predicate) {
        var out = [], stack = roots();
        while (stack.length) {
            var item = stack.pop();
            if (!item)
                continue;
            if (predicate(item))
                out.push(item);
            var kids = item.children;
            for (var i = kids.length - 1; i >= 0; --i)
                stack.push(kids[i]);
        }
        return out;
    }

    function find(name) {
        var hits = all(function (i) { return i.objectName === name; });
        return hits.length ? hits[0] : null;
    }

    function findVisible(name) {
        var hits = all(function (i) { return i.objectName === name && isShown(i); });
        return hits.length ? hits[0] : null;
    }

    function isShown(item) {
        for (var i = item; i; i = i.parent)
            if (!i.visible || i.opacity === 0)
                return false;
        return true;
    }

    function click(item, x, y, modifiers) {
        if (!item)
            return false;
        return ev.mouseClick(item, x === undefined ? item.width / 2 : x, y === undefined ? item.height / 2 : y,
                             Qt.LeftButton, modifiers || Qt.NoModifier, -1);
    }
    function doubleClick(item) {
        return item && ev.mouseDoubleClickSequence(item, item.width / 2, item.height / 2, Qt.LeftButton, Qt.NoModifier, -1);
    }
    function hover(item) {
        return item && ev.mouseMove(item, item.width / 2, item.height / 2, -1, Qt.NoButton);
    }
    // Presses on one item, moves in small steps and lets go over a point of another.
    function dragTo(item, target, tx, ty) {
        var from = Qt.point(item.width / 2, item.height / 2);
        var to = target.mapToItem(item, tx === undefined ? target.width / 2 : tx, ty === undefined ? target.height / 2 : ty);
        ev.mousePress(item, from.x, from.y, Qt.LeftButton, Qt.NoModifier, -1);
        for (var i = 1; i <= 12; ++i)
            ev.mouseMove(item, from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12, -1, Qt.LeftButton);
        return ev.mouseRelease(item, to.x, to.y, Qt.LeftButton, Qt.NoModifier, -1);
    }
    // Scrolls a ScrollView so that the item is inside its viewport (as the user would
    // with the scroll bar).
    function reveal(view, item) {
        var flick = view.contentItem;
        var at = item.mapToItem(view, 0, 0);
        if (at.y < 0 || at.y + item.height > view.height)
            flick.contentY = Math.max(0, Math.min(flick.contentHeight - flick.height,
                                                  flick.contentY + at.y - (view.height - item.height) / 2));
        at = item.mapToItem(view, 0, 0);
        return at.y >= 0 && at.y + item.height <= view.height;
    }
    function key(k, modifiers) { ev.keyClick(k, modifiers || Qt.NoModifier, -1); }
    function type(text) {
        for (var i = 0; i < text.length; ++i)
            ev.keyClickChar(text.charAt(i), Qt.NoModifier, -1);
    }

    // A piece of name (three letters, no blank) that some of names lack; "" when none.
    function pieceOf(name, names) {
        var lower = name.toLowerCase();
        for (var at = 0; at + 3 <= lower.length; ++at) {
            var piece = lower.substr(at, 3);
            if (piece.indexOf(" ") >= 0)
                continue;
            if (names.some(function (n) { return n.toLowerCase().indexOf(piece) < 0; }))
                return piece;
        }
        return "";
    }
    // The delegates of a view with their scenes, to compare with after a change.
    function cards(view) {
        return delegates(view).map(function (item) { return { scene: item.scene, item: item }; });
    }
    // Those of before whose scene the view still has but under a delegate made anew.
    function remade(view, before) {
        var now = delegates(view);
        return before.filter(function (b) {
            var same = now.filter(function (item) { return item.scene === b.scene; });
            return same.length > 0 && same[0] !== b.item;
        });
    }

    // The delegates a view shows, in row order (rows it has not made yet are left out).
    function delegates(view) {
        var out = [];
        for (var i = 0; i < view.count; ++i) {
            var item = view.itemAtIndex(i);
            if (item)
                out.push(item);
        }
        return out;
    }

    // The size the user interfaces must work at even on small screens; the offscreen
    // platform's screen is smaller still.
    property size windowSize: Qt.size(1366, 768)
    property bool sized: false

    // After start-up has shown the window maximized.
    function resizeWindow() {
        if (!window.visible)
            return false;
        window.visibility = Window.Windowed;
        window.width = windowSize.width;
        window.height = windowSize.height;
        return window.width === windowSize.width && window.height === windowSize.height;
    }

    Timer {
        id: ticker
        interval: driver.tickMs
        repeat: true
        running: driver.window !== null
        onTriggered: driver.tick()
    }

    function finish() {
        ticker.running = false;
        log("DONE failures=" + failures);
        Qt.quit();
    }

    // Sending an event lets the event loop run, so the timer can fire inside a step;
    // a step must not start again before it has ended.
    property bool busy: false

    function tick() {
        if (busy)
            return;
        busy = true;
        try {
            tickOnce();
        } catch (e) {
            // A fault in the driver itself ends the run at once with a report.
            check("driver", false, e);
            finish();
        } finally {
            busy = false;
        }
    }

    function tickOnce() {
        if (!sized) {
            sized = resizeWindow();
            return;
        }
        if (step >= steps.length) {
            finish();
            return;
        }
        var s = steps[step];
        var done;
        try {
            done = s.run();
        } catch (e) {
            check(s.name, false, "exception: " + e);
            done = true;
        }
        if (done === false) {
            if (++waited * tickMs > (s.timeout || 5000)) {
                check(s.name, false, "timed out" + (s.why ? ": " + s.why() : ""));
                waited = 0;
                ++step;
            }
            return;
        }
        waited = 0;
        ++step;
    }

    // A picture of the whole window for the screenshot test.
    function saveShot(done) {
        var top = roots()[0];
        top.grabToImage(function (result) {
            check("screenshot saved", result.saveToFile(driver.shotFile), driver.shotFile);
            done();
        });
    }
}
