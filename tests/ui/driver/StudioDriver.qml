import QtQuick 2.15
import Velmor 1.0

// Test-only: the Studio's main flows, driven through the real user interface.
// mode "flows" runs the checks; mode "shot" waits for the thumbnails and saves a picture.
Driver {
    id: d
    property string mode: "flows"
    property var grid: null
    property int total: 0
    property var picked: []
    property var timeline: null
    property var selection: null

    function lower(s) { return s.toLowerCase(); }
    function arr(list) {
        var out = [];
        for (var i = 0; i < list.length; ++i)
            out.push(list[i]);
        return out;
    }
    function scenes() {
        var out = [], all = MainViewModel.allScenes;
        for (var i = 0; i < all.count; ++i)
            out.push(all.get(i));
        return out;
    }
    function loadedThumbs() {
        return all(function (i) { return i.loaded === true && i.scene !== undefined && d.isShown(i); }).length;
    }
    // A piece of a scene name that some scenes have and others do not.
    function narrowingText() {
        var list = scenes();
        for (var i = 0; i < list.length; ++i) {
            var name = lower(list[i].name);
            for (var at = 0; at + 3 <= name.length; ++at) {
                var piece = name.substr(at, 3);
                if (piece.trim().length < 3)
                    continue;
                var n = list.filter(function (s) { return lower(s.name).indexOf(piece) >= 0; }).length;
                if (n > 0 && n < list.length)
                    return piece;
            }
        }
        return "";
    }
    function slotsOf(entry) {
        return [entry.backgroundScene, entry.foregroundScene, entry.postprocessingScene, entry.transitionScene];
    }

    Component.onCompleted: {
        var loadSteps = [
            { name: "catalogue shown", timeout: 15000, run: function () {
                d.grid = d.find("sceneGrid");
                if (!d.grid || d.grid.count === 0)
                    return false;
                d.total = MainViewModel.allScenes.count;
                d.check("catalogue shown", d.grid.count === d.total && d.total > 1,
                        "grid " + d.grid.count + " of " + d.total);
            } },
            { name: "thumbnails shown", timeout: 15000, run: function () {
                if (d.loadedThumbs() < Math.min(3, d.total))
                    return false;
                d.check("thumbnails shown", true, "");
            } }
        ];
        var shotSteps = [
            { name: "pick a scene for the details", run: function () {
                // The first timeline playlist shows its rows.
                var timelines = d.arr(MainViewModel.playlists).filter(function (p) { return p.isPlaylist; });
                if (timelines.length > 0)
                    d.click(d.find("playlist_" + timelines[0].name));
                d.click(d.delegates(d.grid)[0]);
                d.check("scene picked", MainViewModel.activeScene !== null, "no active scene");
            } },
            { name: "settle", timeout: 3000, run: function () { return d.waited >= 25; } },
            { name: "screenshot", timeout: 5000, run: function () {
                if (d.shotTaken === 1) return true;
                if (d.shotTaken === 0) {
                    var at = d.grid.mapToItem(null, 0, 0);
                    d.log("RECT " + Math.round(at.x) + " " + Math.round(at.y) + " " + Math.round(d.grid.width) + " " + Math.round(d.grid.height));
                    d.shotTaken = 2;
                    d.saveShot(function () { d.shotTaken = 1; });
                }
                return false;
            } }
        ];
        var flowSteps = [
            { name: "search narrows the grid", run: function () {
                var piece = d.narrowingText();
                if (!d.check("search text found", piece.length === 3, "no narrowing text"))
                    return;
                var expected = d.scenes().filter(function (s) { return d.lower(s.name).indexOf(piece) >= 0; }).length;
                d.click(d.find("searchField"));
                d.type(piece.toUpperCase());
                d.check("search narrows the grid", d.grid.count === expected && expected < d.total,
                        "typed " + piece + ": grid " + d.grid.count + ", expected " + expected + " of " + d.total);
                d.key(Qt.Key_Escape);
                d.check("clearing the search restores the grid", d.grid.count === d.total, "grid " + d.grid.count);
            } },
            { name: "ticking a tag narrows the grid", run: function () {
                var tags = MainViewModel.tags.toVarArray().filter(function (t) {
                    return ["Background", "Foreground", "Postprocessing", "Transition", "Standalone", "User"].indexOf(t.name) < 0
                        && t.score < d.total;
                });
                if (!d.check("an ordinary tag is listed", tags.length > 0, "none"))
                    return;
                var tag = tags[0].name;
                var expected = d.scenes().filter(function (s) {
                    return s.relicensingPossible && s.tags.indexOf(tag) >= 0;
                }).length;
                // Finding the tag brings it to the top of the panel.
                d.click(d.find("tagSearch"));
                d.type(tag);
                var box = d.findVisible("tag_" + tag);
                d.click(box);
                d.check("ticking a tag narrows the grid", d.grid.count === expected && expected < d.total && tags[0].selected,
                        tag + ": grid " + d.grid.count + ", expected " + expected);
                d.click(box);
                d.check("unticking restores the grid", d.grid.count === d.total && !tags[0].selected, "grid " + d.grid.count);
                d.click(d.find("tagSearch"));
                d.key(Qt.Key_A, Qt.ControlModifier);
                d.key(Qt.Key_Delete);
            } },
            { name: "keyboard moves the active scene", run: function () {
                var cards = d.delegates(d.grid);
                d.click(cards[0]);
                d.check("click picks a scene", MainViewModel.activeScene === cards[0].scene, "active scene differs");
                d.key(Qt.Key_Right);
                d.check("arrow key picks the next scene", MainViewModel.activeScene === cards[1].scene,
                        "active " + (MainViewModel.activeScene ? MainViewModel.activeScene.name : "none"));
                var name = d.findVisible("detailsName");
                d.check("details show the active scene", name && name.text === cards[1].scene.name, name ? name.text : "no label");
            } },
            { name: "licence icon shown", timeout: 4000, run: function () {
                var licensed = d.scenes().filter(function (s) { return s.licenseImage.length > 0; });
                if (!d.check("a scene has a licence", licensed.length > 0, "none"))
                    return;
                MainViewModel.activeScene = licensed[0];
                var icon = d.find("licenseIcon");
                if (!icon || icon.status !== Image.Ready)
                    return false;
                d.check("licence icon shown", icon.visible && icon.implicitWidth > 0, icon.source);
            }, why: function () { var i = d.find("licenseIcon"); return i ? i.source + " status " + i.status : "no icon"; } },
            { name: "editing the active scene's tags", run: function () {
                var scene = MainViewModel.activeScene;
                var field = d.findVisible("newTagField");
                d.reveal(d.find("detailsScroll"), field);
                d.click(field);
                d.type("Driven");
                d.key(Qt.Key_Return);
                d.check("adding a tag in the details", scene.tags.indexOf("Driven") >= 0 && field.text === "",
                        "tags " + scene.tags.join(","));
            } },
            { name: "removing a tag in the details", timeout: 3000, run: function () {
                var chip = d.findVisible("tagChip_Driven");
                if (!chip)
                    return false;
                d.reveal(d.find("detailsScroll"), chip);
                d.click(chip, chip.width - 12, chip.height / 2);
                d.check("removing a tag in the details", MainViewModel.activeScene.tags.indexOf("Driven") < 0,
                        "tags " + MainViewModel.activeScene.tags.join(","));
            } },
            { name: "adding a playlist", run: function () {
                var before = MainViewModel.playlists.length;
                d.key(Qt.Key_N, Qt.ControlModifier); // the "+" button is driven in the Configuration program
                var p = MainViewModel.activePlaylist;
                d.check("adding a playlist makes it active", MainViewModel.playlists.length === before + 1 && p && p.isPlaylist,
                        "playlists " + MainViewModel.playlists.length);
            } },
            { name: "renaming in place", timeout: 3000, run: function () {
                var editor = d.findVisible("playlistNameEditor");
                if (!editor || !editor.activeFocus)
                    return false;
                // Another playlist's name would make both share one file: refused.
                var fresh = MainViewModel.activePlaylist;
                var other = d.arr(MainViewModel.playlists).filter(function (p) { return p !== fresh; })[0];
                var freshName = fresh.name;
                d.key(Qt.Key_A, Qt.ControlModifier);
                d.type(other.name.toUpperCase());
                d.key(Qt.Key_Return);
                d.check("renaming onto another playlist's name is refused", fresh.name === freshName && editor.visible,
                        "renamed to " + fresh.name);
                d.key(Qt.Key_A, Qt.ControlModifier);
                d.type("Driven Show");
                d.key(Qt.Key_Return);
                d.check("renaming in place", MainViewModel.activePlaylist.name === "Driven Show",
                        MainViewModel.activePlaylist.name);
            } },
            { name: "open the recording tab", run: function () {
                d.click(d.find("recordingTab"));
            } },
            // The panel lays itself out when it is first drawn.
            { name: "recording settings", timeout: 3000, run: function () {
                if (d.waited < 3)
                    return false;
                var p = MainViewModel.activePlaylist;
                d.click(d.findVisible("recordWidth"));
                d.key(Qt.Key_A, Qt.ControlModifier);
                d.type("1280");
                d.key(Qt.Key_Return);
                d.check("typing a recording width", p.recordWidth === 1280, "width " + p.recordWidth);
                var before = MainViewModel.randomizeScenes;
                d.click(d.findVisible("randomizeScenes"));
                d.check("ticking random order", MainViewModel.randomizeScenes === !before, "still " + before);
                d.click(d.find("timelineTab"));
            } },
            { name: "inserting scenes into the timeline", run: function () {
                var cards = d.delegates(d.grid);
                d.timeline = MainViewModel.activePlaylist.timeline;
                d.click(cards[0]);
                d.click(d.find("insertActiveScene"));
                d.click(cards[1]);
                d.click(d.find("insertActiveScene"));
                var rows = d.find("timelineRows");
                d.check("inserting shows rows", d.timeline.count === 2 && rows.count === 2, "rows " + rows.count);
                d.check("row holds the inserted scene", d.slotsOf(d.timeline.get(0)).indexOf(cards[0].scene) >= 0
                        && d.slotsOf(d.timeline.get(1)).indexOf(cards[1].scene) >= 0, "slots differ");
                d.check("second row starts after the first", d.timeline.get(1).startTime === 2,
                        "start " + d.timeline.get(1).startTime);
            } },
            { name: "editing a duration moves later start times", run: function () {
                var rows = d.delegates(d.find("timelineRows"));
                var spins = d.all(function (i) { return i.objectName === "durationSpin" && d.isShown(i); });
                spins.sort(function (a, b) { return a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y; });
                d.click(spins[0]);
                d.key(Qt.Key_A, Qt.ControlModifier);
                d.type("5");
                d.key(Qt.Key_Return);
                d.check("editing a duration moves later start times",
                        d.timeline.get(0).duration === 5 && d.timeline.get(1).startTime === 5,
                        "duration " + d.timeline.get(0).duration + ", start " + d.timeline.get(1).startTime);
            } },
            { name: "deleting a row", run: function () {
                var buttons = d.all(function (i) { return i.objectName === "deleteRow" && d.isShown(i); });
                buttons.sort(function (a, b) { return a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y; });
                var second = d.timeline.get(1);
                d.click(buttons[0]);
                d.check("deleting a row", d.timeline.count === 1 && d.timeline.get(0) === second && second.startTime === 0,
                        "rows " + d.timeline.count);
            } },
            { name: "dragging scenes onto the timeline", run: function () {
                var cards = d.delegates(d.grid);
                var rows = d.find("timelineRows");
                var row0 = d.delegates(rows)[0];
                d.dragTo(cards[2], row0);
                d.check("dropping a scene on a row sets it there", d.timeline.count === 1
                        && d.slotsOf(d.timeline.get(0)).indexOf(cards[2].scene) >= 0, "rows " + d.timeline.count);
                // Below the last row: added at the end.
                d.dragTo(cards[3], rows, rows.width / 2, rows.height - 20);
                d.check("dropping a scene below the rows adds it at the end", d.timeline.count === 2
                        && d.slotsOf(d.timeline.get(1)).indexOf(cards[3].scene) >= 0, "rows " + d.timeline.count);
            } },
            { name: "deleting a playlist asks first", timeout: 3000, run: function () {
                // The playlist being edited shows its actions without hovering.
                var bin = d.all(function (i) { return i.objectName === "deletePlaylist" && d.isShown(i); })[0];
                if (!bin)
                    return false;
                d.click(bin);
                d.check("deleting asks first", MainViewModel.playlists.length > 0
                        && d.arr(MainViewModel.playlists).some(function (p) { return p.name === "Driven Show"; }), "deleted at once");
            } },
            { name: "confirming deletes the playlist", timeout: 3000, run: function () {
                var ok = d.findVisible("confirmAccept");
                if (!ok)
                    return false;
                d.click(ok);
                d.check("confirming deletes the playlist",
                        !d.arr(MainViewModel.playlists).some(function (p) { return p.name === "Driven Show"; }), "still listed");
            } },
            { name: "a scene selection shows as marks", timeout: 3000, run: function () {
                if (d.waited < 3)
                    return false;
                var selection = d.arr(MainViewModel.playlists).filter(function (p) { return !p.isPlaylist && p.scenesSelected > 0; })[0];
                if (!d.check("a scene selection is listed", !!selection, "none"))
                    return;
                d.click(d.find("playlist_" + selection.name));
                d.selection = selection;
                d.check("a scene selection shows as marks", MainViewModel.activePlaylist === selection
                        && d.scenes().filter(function (s) { return s.selected; }).length === selection.scenesSelected,
                        "marked " + d.scenes().filter(function (s) { return s.selected; }).length);
            } },
            { name: "emptying a scene selection asks first", timeout: 3000, run: function () {
                if (d.waited < 3)
                    return false;
                d.click(d.findVisible("clearSelection"));
                d.check("emptying a scene selection asks first", d.scenes().some(function (s) { return s.selected; }),
                        "emptied at once");
            } },
            { name: "confirming empties the scene selection", timeout: 3000, run: function () {
                var ok = d.findVisible("confirmAccept");
                if (!ok)
                    return false;
                d.click(ok);
                d.check("confirming empties the scene selection", !d.scenes().some(function (s) { return s.selected; }),
                        "still marked");
            } }
        ];
        steps = loadSteps.concat(mode === "shot" ? shotSteps : flowSteps);
    }
    property int shotTaken: 0
}
