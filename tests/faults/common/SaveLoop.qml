import QtQuick 2.12

// Test-only: makes the program save over and over, the way its user interface does, so
// that a forced fault lands in the middle of a save: a tag added to or removed from a
// scene (the scene file), a scene selected or not and another playlist made active (the
// playlist file), and every tenth round the configuration (written before the player
// starts). Logs "TRIAL saving" once the first round is done.
Timer {
    property var viewModel: null
    property int round: 0

    interval: 1
    repeat: true
    running: viewModel !== null

    onTriggered: {
        var scenes = viewModel.allScenes
        var playlists = viewModel.playlists
        if (scenes && scenes.count > 0) {
            var scene = scenes.get(round % scenes.count)
            if (scene.tags.indexOf("trial") >= 0)
                scene.removeTag("trial")
            else
                scene.addTag("trial")
            scene.selected = !scene.selected
        }
        if (playlists.length > 0 && round % 3 === 0)
            viewModel.activePlaylist = playlists[Math.floor(round / 3) % playlists.length]
        if (playlists.length > 0 && round % 10 === 0)
            viewModel.viewPlaylist(playlists[0].name, "w")
        if (round === 0)
            console.log("TRIAL saving")
        ++round
    }
}
