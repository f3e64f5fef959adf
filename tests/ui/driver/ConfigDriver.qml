import QtQuick 2.15
import Velmor 1.0

// Test-only: the Configuration program's main flows, driven through the real user
// interface. mode "flows" runs the checks; the "failure-" modes are Driver's; mode "shot"
// waits for the thumbnails and saves a picture; the modes of ConfigSettingsSteps check the
// settings, those of ConfigPlaylistSteps what the window says about playlists.
Driver {
    id: d
    property string mode: "flows"
    property var list: null
    property int total: 0
    property int shotTaken: 0

    ConfigSettingsSteps { id: settingsSteps; d: d }
    ConfigPlaylistSteps { id: playlistSteps; d: d }

    function arr(l) {
        var out = [];
        for (var i = 0; i < l.length; ++i)
            out.push(l[i]);
        return out;
    }
    function page(name) { d.click(d.find("page_" + name)); }
    function near(a, b) { return Math.abs(a - b) < 0.001; }
    function loadedThumbs() {
        return all(function (i) { return i.loaded === true && i.scene !== undefined && d.isShown(i); }).length;
    }
    function rows() { return d.delegates(d.list); }
    function checkOf(row) {
        var hits = [], stack = [row];
        while (stack.length) {
            var it = stack.pop();
            if (it.objectName === "sceneCheck")
                return it;
            for (var i = 0; i < it.children.length; ++i)
                stack.push(it.children[i]);
        }
        return null;
    }

    Component.onCompleted: {
        var loadSteps = [
            { name: "catalogue shown", timeout: 15000, run: function () {
                d.list = d.find("sceneList");
                if (!d.list || d.list.count === 0)
                    return false;
                d.total = ConfigViewModel.allScenes.count;
                d.check("catalogue shown", d.list.count === d.total && d.total > 1, "list " + d.list.count + " of " + d.total);
            } },
            { name: "thumbnails shown", timeout: 15000, run: function () {
                if (d.loadedThumbs() < Math.min(3, d.total))
                    return false;
                d.check("thumbnails shown", true, "");
            } }
        ];
        var shotSteps = [
            { name: "pick a scene for the details", run: function () {
                if (!ConfigViewModel.activePlaylist && ConfigViewModel.playlists.length > 0)
                    d.click(d.find("playlist_" + ConfigViewModel.playlists[0].name));
                d.click(d.rows()[0]);
                d.check("scene picked", ConfigViewModel.activeScene !== null, "no active scene");
            } },
            { name: "settle", timeout: 3000, run: function () { return d.waited >= 25; } },
            { name: "screenshot", timeout: 5000, run: function () {
                if (d.shotTaken === 1) return true;
                if (d.shotTaken === 0) {
                    var at = d.list.mapToItem(null, 0, 0);
                    d.log("RECT " + Math.round(at.x) + " " + Math.round(at.y) + " " + Math.round(d.list.width) + " " + Math.round(d.list.height));
                    d.shotTaken = 2;
                    d.saveShot(function () { d.shotTaken = 1; });
                }
                return false;
            } }
        ];
        var flowSteps = [
            { name: "every setting has a control", run: function () {
                var keys = ["randNextScene", "transitionTime", "transitionFromScale", "transitionToScale",
                            "renderTargetSize", "renderTargetSizeVR", "renderTargetWidth", "renderTargetHeight",
                            "minSceneTime", "maxSceneTime", "sceneChangeSilenceTime", "sceneChangeSilenceCooldownTime",
                            "postProcessingProbability", "maxSoundCaptureSilence", "layerScenesInVR", "captureSound",
                            "enablePreloader", "captureRecordingDevice", "checkForNewVersion", "sendUsageStats",
                            "preferOpenVR"];
                var missing = keys.filter(function (k) { return !d.find("setting_" + k); });
                d.check("every setting has a control", missing.length === 0, "missing " + missing.join(", "));
            } },
            { name: "licence icon shown", timeout: 4000, run: function () {
                var all = ConfigViewModel.allScenes, licensed = null;
                for (var i = 0; i < all.count && !licensed; ++i)
                    if (all.get(i).licenseImage.length > 0)
                        licensed = all.get(i);
                if (!d.check("a scene has a licence", licensed !== null, "none"))
                    return;
                ConfigViewModel.activeScene = licensed;
                var icon = d.find("licenseIcon");
                if (!icon || icon.status !== Image.Ready)
                    return false;
                d.check("licence icon shown", icon.visible && icon.implicitWidth > 0, icon.source);
            }, why: function () { var i = d.find("licenseIcon"); return i ? i.source + " status " + i.status : "no icon"; } },
            { name: "a switch changes its setting", run: function () {
                d.page("sceneChanges");
                var before = ConfigViewModel.randNextScene;
                d.click(d.findVisible("setting_randNextScene"));
                d.check("a switch changes its setting", ConfigViewModel.randNextScene === !before, "still " + before);
            } },
            { name: "a slider changes its setting", run: function () {
                d.page("transitions");
                var slider = d.findVisible("setting_transitionTime");
                var before = ConfigViewModel.transitionTime;
                d.click(slider, slider.width * 0.75, slider.height / 2);
                var clicked = ConfigViewModel.transitionTime;
                d.check("clicking a slider changes its setting", !d.near(clicked, before) && d.near(clicked, slider.value),
                        "before " + before + ", now " + clicked + ", slider " + slider.value);
                d.key(Qt.Key_Right);
                d.check("arrow key moves the setting by a step", d.near(ConfigViewModel.transitionTime, clicked + 0.1),
                        "now " + ConfigViewModel.transitionTime);
            } },
            { name: "a percent slider writes percent", run: function () {
                d.page("sceneChanges");
                var slider = d.findVisible("setting_postProcessingProbability");
                d.click(slider, slider.width / 2, slider.height / 2);
                d.check("a percent slider writes percent", d.near(ConfigViewModel.postProcessingProbability, slider.value)
                        && slider.value > 20 && slider.value < 80, "property " + ConfigViewModel.postProcessingProbability
                        + ", slider " + slider.value);
            } },
            { name: "open the rendering page", run: function () {
                d.page("rendering");
            } },
            { name: "render size modes", timeout: 3000, run: function () {
                if (d.waited < 3)
                    return false;
                d.click(d.findVisible("renderFixed"));
                d.check("a fixed render size is 1920 by 1080 pixels", ConfigViewModel.renderTargetWidth === 1920
                        && ConfigViewModel.renderTargetHeight === 1080 && d.findVisible("setting_renderTargetWidth") !== null
                        && d.findVisible("setting_renderTargetSize") === null,
                        ConfigViewModel.renderTargetWidth + "x" + ConfigViewModel.renderTargetHeight);
            } },
            { name: "back to a relative render size", timeout: 3000, run: function () {
                if (d.waited < 3)
                    return false;
                d.click(d.findVisible("renderRelative"));
                d.check("a relative render size is the whole window", Math.abs(ConfigViewModel.renderTargetSize - 100) < 0.01
                        && d.findVisible("setting_renderTargetSize") !== null && d.findVisible("setting_renderTargetWidth") === null,
                        "size " + ConfigViewModel.renderTargetSize);
                d.page("sceneChanges");
            } },
            { name: "typing into a spin box", timeout: 3000, run: function () {
                if (d.waited < 3)
                    return false;
                var spin = d.findVisible("settingSpin_minSceneTime");
                d.click(spin);
                d.key(Qt.Key_A, Qt.ControlModifier);
                d.type("42");
                d.key(Qt.Key_Return);
                d.check("typing into a spin box", ConfigViewModel.minSceneTime === 42, "now " + ConfigViewModel.minSceneTime);
                // Text that is no number, and no text at all, leave the setting and show it again.
                var texts = ["abc", ""];
                for (var i = 0; i < texts.length; ++i) {
                    d.key(Qt.Key_A, Qt.ControlModifier);
                    if (texts[i].length)
                        d.type(texts[i]);
                    else
                        d.key(Qt.Key_Delete);
                    d.key(Qt.Key_Return);
                }
                d.check("text that is no number keeps the setting", ConfigViewModel.minSceneTime === 42
                        && spin.contentItem.text.indexOf("42") === 0, "now " + ConfigViewModel.minSceneTime + ", shows " + spin.contentItem.text);
            } },
            { name: "a playlist is opened", run: function () {
                d.page("scenes");
                if (!d.check("playlists listed", ConfigViewModel.playlists.length > 0, "none"))
                    return;
                var p = ConfigViewModel.playlists[0];
                d.click(d.find("playlist_" + p.name));
                d.check("clicking a playlist opens it", ConfigViewModel.activePlaylist === p, "not active");
            } },
            { name: "ticking scenes counts them", run: function () {
                var p = ConfigViewModel.activePlaylist;
                d.click(d.findVisible("selectNone"));
                d.check("select none empties the playlist", p.scenesSelected === 0, "count " + p.scenesSelected);
                var r = d.rows();
                d.click(d.checkOf(r[0]));
                d.click(d.checkOf(r[1]));
                d.check("ticking scenes counts them", r[0].scene.selected && r[1].scene.selected && p.scenesSelected === 2,
                        "count " + p.scenesSelected);
            } },
            { name: "the Selected filter", run: function () {
                d.click(d.find("tag_Selected"));
                d.check("the Selected filter shows the ticked scenes", d.list.count === 2, "list " + d.list.count);
                d.click(d.find("tag_Selected"));
                d.check("unticking the filter shows all", d.list.count === d.total, "list " + d.list.count);
            } },
            { name: "a search keeps the current row", run: function () {
                // The view reports the rows it shows once it has laid out the search's rows (a
                // user's next key comes after that): the search is cleared a few ticks later.
                if (this.during === undefined) {
                    var r = d.rows();
                    if (!d.check("rows listed", r.length > 2, "rows " + r.length))
                        return;
                    d.click(r[2], 200, r[2].height / 2);
                    var item = d.list.currentItem;
                    var scene = item ? item.scene : null;
                    var names = [];
                    for (var i = 0; i < d.total; ++i)
                        names.push(ConfigViewModel.allScenes.get(i).name);
                    var piece = scene ? d.pieceOf(scene.name, names) : "";
                    if (!d.check("a piece of the current name narrows", item === r[2] && piece.length === 3,
                                 scene ? scene.name : "no current row"))
                        return;
                    var before = d.cards(d.list);
                    d.click(d.findVisible("searchField"));
                    d.type(piece);
                    d.check("a search keeps the current scene current", d.list.count < d.total && d.list.currentItem === item
                            && item.scene === scene, "list " + d.list.count);
                    var remade = d.remade(d.list, before);
                    d.check("a search keeps the rows of the scenes that stay", remade.length === 0,
                            remade.map(function (c) { return c.scene.name; }).join(", "));
                    this.item = item;
                    this.during = d.cards(d.list);
                    this.ticks = 0;
                    return false;
                }
                if (++this.ticks < 3)
                    return false;
                var item = this.item, during = this.during;
                d.key(Qt.Key_Escape);
                d.check("clearing the search keeps the current scene current", d.list.count === d.total
                        && d.list.currentItem === item && d.remade(d.list, during).length === 0,
                        "list " + d.list.count + " of " + d.total + ", current " + (d.list.currentItem === item)
                        + ", remade " + d.remade(d.list, during).length);
            } },
            { name: "search narrows the list", run: function () {
                var name = ConfigViewModel.allScenes.get(0).name;
                var piece = name.substr(0, Math.min(name.length, 4));
                var expected = 0;
                for (var i = 0; i < d.total; ++i)
                    if (ConfigViewModel.allScenes.get(i).name.toLowerCase().indexOf(piece.toLowerCase()) >= 0)
                        ++expected;
                d.click(d.findVisible("searchField"));
                d.type(piece);
                d.check("search narrows the list", d.list.count === expected, "list " + d.list.count + ", expected " + expected);
                d.click(d.findVisible("selectAll"));
                var selected = 0;
                for (var j = 0; j < d.total; ++j)
                    if (ConfigViewModel.allScenes.get(j).selected)
                        ++selected;
                d.check("select all reaches the shown scenes only",
                        d.rows().every(function (r) { return r.scene.selected; }) && selected < d.total
                        && ConfigViewModel.activePlaylist.scenesSelected === selected,
                        "selected " + selected + ", counted " + ConfigViewModel.activePlaylist.scenesSelected);
                d.click(d.findVisible("searchField"));
                d.key(Qt.Key_Escape);
                d.check("clearing the search shows all", d.list.count === d.total, "list " + d.list.count);
            } },
            { name: "adding a playlist makes the player run it", run: function () {
                var before = ConfigViewModel.playlists.length;
                d.click(d.find("addPlaylist"));
                var p = ConfigViewModel.activePlaylist;
                d.check("adding a playlist makes the player run it", ConfigViewModel.playlists.length === before + 1
                        && p && ConfigViewModel.playlistToRun === p.filepath, "run " + ConfigViewModel.playlistToRun);
            } },
            { name: "renaming in place", timeout: 3000, run: function () {
                var editor = d.findVisible("playlistNameEditor");
                if (!editor || !editor.activeFocus)
                    return false;
                var fresh = ConfigViewModel.activePlaylist;
                var other = d.arr(ConfigViewModel.playlists).filter(function (p) { return p !== fresh; })[0];
                var freshName = fresh.name;
                d.key(Qt.Key_A, Qt.ControlModifier);
                d.type(other.name);
                d.key(Qt.Key_Return);
                d.check("renaming onto another playlist's name is refused", fresh.name === freshName && editor.visible,
                        "renamed to " + fresh.name);
                d.key(Qt.Key_A, Qt.ControlModifier);
                d.type("Late Night");
                d.key(Qt.Key_Return);
                d.check("renaming in place keeps the player on the playlist", fresh.name === "Late Night"
                        && ConfigViewModel.playlistToRun === fresh.filepath && /Late Night\.vxp$/.test(fresh.filepath),
                        fresh.name + " " + fresh.filepath + " run " + ConfigViewModel.playlistToRun);
            } }
        ];
        viewModel = ConfigViewModel;
        if (mode === "settings" || mode === "reset")
            steps = settingsSteps[mode]();
        else if (mode === "firstRun")
            steps = playlistSteps[mode]();
        else
            steps = loadSteps.concat(mode === "shot" ? shotSteps
                                     : mode.indexOf("failure-") === 0 ? failureSteps(mode) : flowSteps);
    }
}
