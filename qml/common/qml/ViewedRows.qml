import QtQuick 2.15

// Tells the scene filter that a view shows which of its rows are on screen and which one
// is current, so that a search or a tag keeps the items of the scenes that stay there (the
// filter announces the changes near them row by row, the rest in a few blocks).
QtObject {
    id: reporter
    // The GridView or ListView whose model is the filter.
    property Item view: null

    function report() {
        if (!view || !view.model || typeof view.model.setViewedRows !== "function")
            return;
        // The corners may fall between two items: look a little further in.
        var first = -1, last = -1;
        for (var y = 1; first < 0 && y < 40; y += 6)
            first = view.indexAt(view.contentX + 1, view.contentY + y);
        for (y = 2; last < 0 && y < 40; y += 6)
            last = view.indexAt(view.contentX + view.width - 2, view.contentY + view.height - y);
        view.model.setViewedRows(first, last >= 0 ? last : view.count - 1, view.currentIndex);
    }

    // Asked once the view has laid out what changed, not in the middle of a change.
    function later() { Qt.callLater(reporter.report); }
    property Connections watch: Connections {
        target: reporter.view
        function onContentYChanged() { reporter.later(); }
        function onWidthChanged() { reporter.later(); }
        function onHeightChanged() { reporter.later(); }
        function onCountChanged() { reporter.later(); }
        function onCurrentIndexChanged() { reporter.later(); }
    }
}
