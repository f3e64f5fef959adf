import QtQuick 2.15
import Velmor 1.0

// Test-only: the Configuration program's settings checks, driven through the window.
// "settings" starts from a hand-edited configuration with values the controls cannot
// reach; "reset" from one where every setting differs from its default.
QtObject {
    property var d: null

    function spin(key) { return d.findVisible("settingSpin_" + key); }
    function shown(key) { var s = spin(key); return s ? s.displayText : "(no spin box)"; }
    function problemShown(key) { return d.findVisible("problem_" + key) !== null; }
    // Types text into a spin box or field as a person would: click, select all, type, Enter.
    function typeInto(item, text) {
        d.click(item);
        d.key(Qt.Key_A, Qt.ControlModifier);
        d.type(text);
        d.key(Qt.Key_Return);
    }
    // Opens a settings page (clicking again while a closing question's shade takes the
    // click) and waits a few ticks for it to lay out.
    function openPage(name) {
        return { name: "open " + name, timeout: 3000, run: function () {
            if (!d.findVisible("resetPage_" + name))
                d.click(d.find("page_" + name));
            return d.findVisible("resetPage_" + name) !== null && d.waited >= 3;
        } };
    }
    // Clicks a button that asks first and waits for its question: once an earlier
    // question has gone (a closing one still shows its buttons), and again while a closing
    // question's shade takes the click.
    function ask(button) {
        var clicked = false;
        return { name: "ask before " + button, timeout: 4000, run: function () {
            var question = d.findVisible("confirmAccept");
            if (!clicked) {
                if (question)
                    return false;
                d.click(d.findVisible(button));
                clicked = true;
                return false;
            }
            if (question)
                return true;
            if (d.waited % 10 === 0)
                d.click(d.findVisible(button));
            return false;
        }, why: function () { var b = d.find(button); return b ? "button shown " + d.isShown(b) : "no button"; } };
    }
    function confirm() {
        return { name: "confirm", timeout: 3000, run: function () {
            var accept = d.findVisible("confirmAccept");
            if (!accept || !accept.enabled)
                return false;
            d.click(accept);
            return true;
        } };
    }

    function settings() {
        return [
            openPage("sceneChanges"),
            { name: "stored values shown", run: function () {
                d.check("values out of range are shown as stored",
                        shown("postProcessingProbability") === "500 %" && shown("minSceneTime") === "0 s"
                        && shown("maxSceneTime") === "2000 s",
                        shown("postProcessingProbability") + " / " + shown("minSceneTime") + " / " + shown("maxSceneTime"));
                d.check("values out of range are kept until fixed", ConfigViewModel.postProcessingProbability === 500
                        && ConfigViewModel.minSceneTime === 0 && ConfigViewModel.maxSceneTime === 2000,
                        ConfigViewModel.postProcessingProbability + " / " + ConfigViewModel.minSceneTime + " / "
                        + ConfigViewModel.maxSceneTime);
                d.check("values out of range are warned about", problemShown("postProcessingProbability")
                        && problemShown("minSceneTime") && problemShown("maxSceneTime"), "a row has no warning");
            } },
            { name: "one-click fix", run: function () {
                d.click(d.findVisible("fix_postProcessingProbability_nearest"));
                d.click(d.findVisible("fix_minSceneTime_nearest"));
                d.click(d.findVisible("fix_maxSceneTime_nearest"));
                d.check("a fix sets the nearest value offered", Math.abs(ConfigViewModel.postProcessingProbability - 100) < 0.001
                        && ConfigViewModel.minSceneTime === 1 && ConfigViewModel.maxSceneTime === 900
                        && !problemShown("postProcessingProbability") && !problemShown("minSceneTime")
                        && !problemShown("maxSceneTime"),
                        ConfigViewModel.postProcessingProbability + " / " + ConfigViewModel.minSceneTime + " / "
                        + ConfigViewModel.maxSceneTime);
            } },
            { name: "shortest above longest", timeout: 3000, run: function () {
                if (d.waited < 3)
                    return false;
                typeInto(spin("maxSceneTime"), "10");
                typeInto(spin("minSceneTime"), "25");
                d.check("shortest above longest is stored and warned about", ConfigViewModel.minSceneTime === 25
                        && ConfigViewModel.maxSceneTime === 10 && problemShown("minSceneTime") && problemShown("maxSceneTime")
                        && d.findVisible("fix_minSceneTime_swap") !== null,
                        ConfigViewModel.minSceneTime + " / " + ConfigViewModel.maxSceneTime);
            } },
            { name: "move the other bound", run: function () {
                d.click(d.findVisible("fix_minSceneTime_moveOther"));
                d.check("raising the longest keeps the shortest", ConfigViewModel.minSceneTime === 25
                        && ConfigViewModel.maxSceneTime === 25 && !problemShown("minSceneTime") && !problemShown("maxSceneTime"),
                        ConfigViewModel.minSceneTime + " / " + ConfigViewModel.maxSceneTime);
            } },
            { name: "swap", timeout: 3000, run: function () {
                if (d.waited < 3)
                    return false;
                typeInto(spin("minSceneTime"), "40");
                d.click(d.findVisible("fix_maxSceneTime_swap"));
                d.check("swapping the two", ConfigViewModel.minSceneTime === 25 && ConfigViewModel.maxSceneTime === 40
                        && !problemShown("minSceneTime"), ConfigViewModel.minSceneTime + " / " + ConfigViewModel.maxSceneTime);
            } },
            openPage("transitions"),
            { name: "unfixed value", run: function () {
                d.check("an unfixed value stays as stored", shown("transitionToScale") === "500 %"
                        && problemShown("transitionToScale"), shown("transitionToScale"));
            } },
            openPage("general"),
            { name: "ffmpeg program", run: function () {
                var field = d.findVisible("setting_ffmpegPath");
                if (!d.check("a missing ffmpeg program is warned about", field && field.text === "/no/such/ffmpeg"
                             && problemShown("ffmpegPath"), field ? field.text : "no field"))
                    return;
                typeInto(field, "sh");
                d.check("the ffmpeg program is edited here", ConfigViewModel.ffmpegPath === "sh" && !problemShown("ffmpegPath"),
                        ConfigViewModel.ffmpegPath);
            } }
        ];
    }

    function reset() {
        return [
            openPage("sound"),
            ask("resetPage_sound"),
            confirm(),
            { name: "page reset", run: function () {
                d.check("a page reset restores its settings only", ConfigViewModel.captureSound === true
                        && ConfigViewModel.maxSoundCaptureSilence === 5 && Math.abs(ConfigViewModel.sceneChangeSilenceTime - 2) < 0.001
                        && ConfigViewModel.minSceneTime === 33 && Math.abs(ConfigViewModel.transitionTime - 7) < 0.001,
                        "capture " + ConfigViewModel.captureSound + ", silence " + ConfigViewModel.maxSoundCaptureSilence
                        + ", shortest " + ConfigViewModel.minSceneTime);
            } },
            openPage("general"),
            ask("resetAll"),
            confirm(),
            { name: "all reset", run: function () {
                d.check("reset all restores every page", ConfigViewModel.minSceneTime === 15 && ConfigViewModel.maxSceneTime === 60
                        && Math.abs(ConfigViewModel.transitionTime - 3) < 0.001 && Math.abs(ConfigViewModel.renderTargetSize - 100) < 0.001
                        && !ConfigViewModel.renderTargetFixed && ConfigViewModel.ffmpegPath === "ffmpeg"
                        && ConfigViewModel.sendUsageStats === true,
                        "shortest " + ConfigViewModel.minSceneTime + ", size " + ConfigViewModel.renderTargetSize);
            } }
        ];
    }
}
