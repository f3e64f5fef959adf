import QtQuick 2.15
import Velmor 1.0

// Test-only: the Studio's main flows, driven through the real user interface.
// mode "flows" runs the checks; the "failure-" modes are Driver's; mode "shot" waits for the
// thumbnails and saves a picture; mode "thumbs" waits until every card in view shows its picture.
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
    // The open file chooser: shown and done with its opening transition.
    function chooserReady() {
        var path = d.findVisible("chooserPath");
        return !!path && d.waited >= 8;
    }
    // Closed and done with its closing transition (whose overlay takes clicks meanwhile).
    function chooserClosed() {
        return !d.findVisible("chooserPath") && d.waited >= 10;
    }
    function chooserFolder() {
        var path = d.findVisible("chooserPath");
        return path ? path.text : "";
    }
    // The chooser shows that folder, listed.
    function chooserAt(folder) {
        var view = d.findVisible("chooserFiles");
        return d.chooserFolder() === folder && view.enabled && d.listing().length > 0;
    }
    function goTo(folder) {
        var path = d.findVisible("chooserPath");
        d.click(path);
        d.key(Qt.Key_A, Qt.ControlModifier);
        d.type(folder);
        d.key(Qt.Key_Return);
    }
    // The names the chooser lists, in order.
    function listing() {
        var view = d.findVisible("chooserFiles");
        return view ? d.delegates(view).map(function (i) { return i.objectName.replace("chooserEntry_", ""); }) : [];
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
        // The recording panel's file choosers, on the sample files of mediaFolder.
        var media = d.mediaFolder;
        var mix = media + "/Mix 100%";
        var chooserSteps = [
            { name: "open the music chooser", run: function () {
                d.click(d.findVisible("browseMusicFile"));
            } },
            { name: "type a folder into the chooser", timeout: 3000, run: function () {
                if (!d.chooserReady())
                    return false;
                d.goTo(media);
            } },
            { name: "the chooser lists folders and audio files only", timeout: 3000, run: function () {
                if (!d.chooserAt(media))
                    return false;
                var names = d.listing();
                d.check("the chooser lists folders and audio files only",
                        names.join("|") === "Mix 100%|Take #2|beat.MP3|song.wav", names.join("|"));
                // Qt's listing would show another folder's files under its name.
                d.doubleClick(d.findVisible("chooserEntry_Take #2"));
                var problem = d.findVisible("chooserProblem");
                d.check("a folder with # in its name is refused", !!problem && problem.text.indexOf("#") >= 0
                        && d.chooserAt(media) && d.listing().length === 4, d.chooserFolder());
                d.doubleClick(d.findVisible("chooserEntry_Mix 100%"));
            }, why: function () { return "folder " + d.chooserFolder(); } },
            { name: "double click opens a folder", timeout: 3000, run: function () {
                if (!d.chooserAt(mix))
                    return false;
                d.check("double click opens a folder", d.listing().join("|") === "deep.ogg", d.listing().join("|"));
                d.click(d.findVisible("chooserUp"));
            }, why: function () { return "folder " + d.chooserFolder(); } },
            { name: "up returns to the parent folder", timeout: 3000, run: function () {
                if (!d.chooserAt(media))
                    return false;
                d.check("up returns to the parent folder", d.listing().length === 4, d.listing().join("|"));
                d.click(d.findVisible("chooserEntry_song.wav"));
                d.click(d.findVisible("chooserAccept"));
                var p = MainViewModel.activePlaylist;
                d.check("choosing a file sets the music file", p.musicFile === media + "/song.wav"
                        && d.findVisible("musicFile").text === p.musicFile, "music " + p.musicFile);
            }, why: function () { return "folder " + d.chooserFolder(); } },
            { name: "reopen the music chooser", timeout: 3000, run: function () {
                if (!d.chooserClosed())
                    return false;
                d.click(d.findVisible("browseMusicFile"));
            } },
            { name: "the chooser opens at the chosen file", timeout: 3000, run: function () {
                // The listing of the last visit shows until the file's folder is found.
                if (!d.chooserReady() || !d.chooserAt(media) || d.findVisible("chooserName").text === "")
                    return false;
                var name = d.findVisible("chooserName");
                var current = d.findVisible("chooserFiles").currentItem;
                d.check("the chooser opens at the chosen file", name.text === "song.wav" && current
                        && current.objectName === "chooserEntry_song.wav", name.text);
                d.click(d.findVisible("chooserEntry_beat.MP3"));
                d.click(d.findVisible("chooserCancel"));
                d.check("cancel keeps the music file", MainViewModel.activePlaylist.musicFile === media + "/song.wav",
                        MainViewModel.activePlaylist.musicFile);
            }, why: function () { return "folder " + d.chooserFolder(); } },
            { name: "reopen for typed paths", timeout: 3000, run: function () {
                if (!d.chooserClosed())
                    return false;
                d.click(d.findVisible("browseMusicFile"));
            } },
            { name: "type a path while the chooser opens", timeout: 3000, run: function () {
                var path = d.findVisible("chooserPath");
                if (!path)
                    return false;
                d.click(path);
                d.key(Qt.Key_A, Qt.ControlModifier);
                d.type(media + "/Mix");
            } },
            { name: "a path being typed is kept", timeout: 3000, run: function () {
                if (!d.chooserReady() || d.waited < 15)
                    return false;
                var path = d.findVisible("chooserPath");
                d.check("a path being typed is kept", path.text === media + "/Mix" && path.activeFocus,
                        path.text + (path.activeFocus ? "" : " (focus lost)"));
                d.goTo(media); // back to the folder shown
            } },
            { name: "type a missing folder", timeout: 3000, run: function () {
                if (!d.chooserReady() || !d.chooserAt(media))
                    return false;
                d.goTo(media + "/nowhere/else");
            } },
            { name: "a missing folder is reported and the listing stays", timeout: 3000, run: function () {
                var problem = d.findVisible("chooserProblem");
                if (!problem)
                    return false;
                d.check("a missing folder is reported and the listing stays", problem.text.indexOf("nowhere") >= 0
                        && d.listing().length === 4, problem.text + " / " + d.listing().join("|"));
                d.goTo(mix + "/deep.ogg");
            } },
            { name: "a typed file path is chosen", timeout: 3000, run: function () {
                if (!d.chooserAt(mix) || d.findVisible("chooserName").text !== "deep.ogg")
                    return false;
                d.check("the problem goes once a path is found", !d.findVisible("chooserProblem"), "still shown");
                d.click(d.findVisible("chooserAccept"));
                d.check("a typed file path is chosen", MainViewModel.activePlaylist.musicFile === mix + "/deep.ogg",
                        MainViewModel.activePlaylist.musicFile);
            }, why: function () { return "folder " + d.chooserFolder(); } },
            { name: "open the video chooser", timeout: 3000, run: function () {
                if (!d.chooserClosed())
                    return false;
                d.click(d.findVisible("browseRecordOutputFile"));
            } },
            { name: "the video chooser offers the default name", timeout: 3000, run: function () {
                if (!d.chooserReady() || d.findVisible("chooserName").text.length === 0)
                    return false;
                var p = MainViewModel.activePlaylist;
                var folder = p.filepath.substring(0, p.filepath.lastIndexOf("/"));
                d.check("the video chooser offers the default name", d.findVisible("chooserName").text === "Driven Show.avi"
                        && d.chooserFolder() === folder, d.chooserFolder() + " / " + d.findVisible("chooserName").text);
                d.goTo(media);
            } },
            { name: "the video chooser lists videos only", timeout: 3000, run: function () {
                if (!d.chooserAt(media))
                    return false;
                d.check("the video chooser lists videos only", d.listing().join("|") === "Mix 100%|Take #2|clip.avi", d.listing().join("|"));
                d.click(d.findVisible("chooserName"));
                d.key(Qt.Key_A, Qt.ControlModifier);
                d.type("clip");
                var warning = d.findVisible("chooserReplaces");
                d.check("an existing file is said to be replaced", !!warning && warning.text.indexOf("clip.avi") >= 0, "no warning");
                d.key(Qt.Key_A, Qt.ControlModifier);
                d.type("final");
                d.check("a new name replaces nothing", !d.findVisible("chooserReplaces"), "warning shown");
                d.key(Qt.Key_Return);
                d.check("saving as adds the suffix", MainViewModel.activePlaylist.recordOutputFile === media + "/final.avi",
                        MainViewModel.activePlaylist.recordOutputFile);
            }, why: function () { return "folder " + d.chooserFolder(); } },
            { name: "typing a music path still works", timeout: 3000, run: function () {
                if (!d.chooserClosed())
                    return false;
                var field = d.findVisible("musicFile");
                d.click(field);
                d.key(Qt.Key_A, Qt.ControlModifier);
                d.type("/music/typed.mp3");
                d.key(Qt.Key_Return);
                d.check("typing a music path still works", MainViewModel.activePlaylist.musicFile === "/music/typed.mp3",
                        MainViewModel.activePlaylist.musicFile);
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
                d.check("every tag is listed again", !d.findVisible("noTags"), "still says no tag");
                d.type("Zqx");
                var none = d.findVisible("noTags");
                d.check("a tag search that finds nothing says so", !!none && none.text.indexOf("Zqx") >= 0, "no message");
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
            { name: "a search keeps the current card", run: function () {
                // The view reports the rows it shows once it has laid out the search's rows (a
                // user's next key comes after that): the search is cleared a few ticks later.
                if (this.during === undefined) {
                    var item = d.grid.currentItem;
                    if (!d.check("a card is current", !!item, "none"))
                        return;
                    var scene = item.scene;
                    var piece = d.pieceOf(scene.name, d.scenes().map(function (s) { return s.name; }));
                    if (!d.check("a piece of the current name narrows", piece.length === 3, scene.name))
                        return;
                    var before = d.cards(d.grid);
                    d.click(d.find("searchField"));
                    d.type(piece);
                    d.check("a search keeps the current scene current", d.grid.count < d.total && d.grid.currentItem === item
                            && item.scene === scene, "grid " + d.grid.count + ", current "
                            + (d.grid.currentItem ? d.grid.currentItem.scene.name : "none"));
                    var remade = d.remade(d.grid, before);
                    d.check("a search keeps the cards of the scenes that stay", remade.length === 0,
                            remade.map(function (c) { return c.scene.name; }).join(", "));
                    this.item = item;
                    this.during = d.cards(d.grid);
                    this.ticks = 0;
                    return false;
                }
                if (++this.ticks < 3)
                    return false;
                var item = this.item, during = this.during;
                d.key(Qt.Key_Escape);
                d.check("clearing the search keeps the current scene current", d.grid.count === d.total
                        && d.grid.currentItem === item && d.remade(d.grid, during).length === 0,
                        "grid " + d.grid.count + " of " + d.total + ", current " + (d.grid.currentItem === item)
                        + ", remade " + d.remade(d.grid, during).length);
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
                // Once more: every scene the edit reaches has it, so it is not offered.
                var count = scene.tags.length;
                d.type("Driven");
                d.key(Qt.Key_Return);
                var add = d.findVisible("addTagButton");
                d.check("a tag the scenes have already is not offered", scene.tags.length === count && !add.enabled
                        && d.findVisible("tagEverywhere") !== null, "tags " + scene.tags.join(",") + ", add " + add.enabled);
                d.key(Qt.Key_A, Qt.ControlModifier);
                d.key(Qt.Key_Delete);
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
            } }
        ].concat(chooserSteps).concat([
            { name: "back to the timeline", run: function () {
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
        ]);
        // Mode "thumbs": every card in view has its picture; reports how many.
        var thumbSteps = [
            { name: "every card in view shows its picture", timeout: 30000, run: function () {
                var cards = d.all(function (i) { return i.loaded !== undefined && !!i.scene && d.isShown(i); });
                var loaded = cards.filter(function (i) { return i.loaded === true; });
                if (cards.length === 0 || loaded.length < cards.length)
                    return false;
                d.log("THUMBS " + loaded.length);
                d.check("every card in view shows its picture", true, "");
            } }
        ];
        // "timeline": shows the active timeline, reports its rows ("ROW <slots>", a slot
        // being the scene's name, "missing:<file>" or "-") and quits.
        var timelineSteps = [
            { name: "timeline shown", timeout: 10000, run: function () {
                var rows = d.find("timelineRows");
                var active = MainViewModel.activePlaylist;
                if (!rows || !active || rows.count === 0 || rows.count !== active.timeline.count)
                    return false;
                for (var i = 0; i < active.timeline.count; ++i) {
                    var e = active.timeline.get(i), cells = [];
                    var scenes = [e.backgroundScene, e.foregroundScene, e.postprocessingScene, e.transitionScene];
                    for (var k = 0; k < 4; ++k)
                        cells.push(scenes[k] ? scenes[k].name : e.missingScenes[k] ? "missing:" + e.missingScenes[k].split("/").pop() : "-");
                    d.log("ROW " + cells.join(","));
                }
                var shown = all(function (i) { return i.objectName === "missingScene" && d.isShown(i); }).length;
                d.log("MISSING SHOWN " + shown);
                d.check("timeline shown", true, "");
            } }
        ];
        viewModel = MainViewModel;
        steps = loadSteps.concat(mode === "shot" ? shotSteps : mode === "thumbs" ? thumbSteps
                                 : mode === "timeline" ? timelineSteps
                                 : mode.indexOf("failure-") === 0 ? failureSteps(mode) : flowSteps);
    }
    property int shotTaken: 0
}
