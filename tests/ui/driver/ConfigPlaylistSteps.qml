import QtQuick 2.15
import Velmor 1.0

// Test-only: what the Configuration program says about playlists, driven through the
// window. "firstrun" starts with an empty user folder.
QtObject {
    property var d: null

    function childNamed(item, name) {
        var stack = [item];
        while (stack.length) {
            var it = stack.pop();
            if (it.objectName === name)
                return it;
            for (var i = 0; i < it.children.length; ++i)
                stack.push(it.children[i]);
        }
        return null;
    }

    function firstRun() {
        return [
            { name: "first run", timeout: 5000, run: function () {
                var label = d.find("playlistToRunLabel"), play = d.find("playButton");
                if (!label || !play)
                    return false;
                d.check("a first run names the installation's playlist",
                        ConfigViewModel.playlistToRunOrigin === "installed" && /installation/.test(label.text)
                        && /Default/.test(label.text), ConfigViewModel.playlistToRunOrigin + ": " + label.text);
                d.check("a first run can play", play.enabled, "Play is off");
                d.click(play);
            } },
            { name: "choose a playlist of one's own", run: function () {
                var row = d.find("playlist_Chill");
                d.click(row ? childNamed(row, "runPlaylist") : null);
                var label = d.find("playlistToRunLabel");
                d.check("a chosen playlist is named", ConfigViewModel.playlistToRunOrigin === "user"
                        && /Chill/.test(label.text) && !/installation/.test(label.text), label.text);
            } },
            { name: "rename the chosen playlist", timeout: 3000, run: function () {
                var row = d.find("playlist_Chill");
                if (d.waited === 0)
                    d.doubleClick(row);
                var editor = d.findVisible("playlistNameEditor");
                if (!editor || !editor.activeFocus)
                    return false;
                d.key(Qt.Key_A, Qt.ControlModifier);
                d.type("Calm");
                d.key(Qt.Key_Return);
                var label = d.find("playlistToRunLabel");
                d.check("a renamed playlist to run is named anew", /Calm/.test(label.text), label.text);
            } }
        ];
    }
}
