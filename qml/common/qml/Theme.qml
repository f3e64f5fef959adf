pragma Singleton
import QtQuick 2.15

// Colours, sizes and small helpers shared by every view of the program.
QtObject {
    readonly property color window: "#17181d"
    readonly property color panel: "#1f2128"
    readonly property color panelAlt: "#262932"
    readonly property color raised: "#2d303a"
    readonly property color border: "#363945"
    readonly property color text: "#e8e9ee"
    readonly property color textDim: "#9a9caa"
    readonly property color textFaint: "#6c6f7d"
    readonly property color accent: "#8c7cff"
    readonly property color accentSoft: "#3a3470"
    readonly property color danger: "#ef6b6b"
    readonly property color warning: "#f2c14e"
    readonly property color ok: "#6fcf97"

    readonly property int spacing: 8
    readonly property int radius: 6
    readonly property int panelPadding: 12

    // Each scene type keeps its colour everywhere (badges, slots, placeholders).
    function typeColor(type) {
        switch (type) {
        case "Background": return "#4fb3e8";
        case "Foreground": return "#f2a74b";
        case "Postprocessing": return "#c07be0";
        case "Transition": return "#5fc98a";
        default: return "#8f98a8";
        }
    }

    function typeLabel(type) {
        return type === "Postprocessing" ? "Post-processing" : (type || "");
    }

    // The thumbnail inside a scene file, served by the "vxscene" image provider. The path
    // is percent-encoded, since URL handling would rewrite "%41" to "A" and cut a path at
    // "?" or "#"; the provider decodes it, so any path arrives unchanged.
    function thumbnail(scene) {
        return scene && scene.filepath ? "image://vxscene/" + encodePath(scene.filepath) + "#thumbnail.jpg" : "";
    }

    // encodeURIComponent for a file path. That refuses a lone surrogate, and a file name
    // holds one for each of its bytes that is not UTF-8 (U+DC80..U+DCFF for byte 80..FF):
    // such a character is sent as its byte.
    function encodePath(path) {
        return path.replace(/[\uD800-\uDBFF][\uDC00-\uDFFF]|[\s\S]/g, function (ch) {
            var c = ch.charCodeAt(0);
            if (ch.length === 1 && c >= 0xDC80 && c <= 0xDCFF)
                return "%" + (c - 0xDC00).toString(16).toUpperCase();
            if (ch.length === 1 && c >= 0xD800 && c <= 0xDFFF)
                return "%EF%BF%BD";
            return encodeURIComponent(ch);
        });
    }

    // 75 -> "1:15", 3725 -> "1:02:05".
    function clock(seconds) {
        var s = Math.max(0, Math.floor(seconds));
        var h = Math.floor(s / 3600), m = Math.floor(s / 60) % 60, r = s % 60;
        var mm = h > 0 && m < 10 ? "0" + m : "" + m;
        return (h > 0 ? h + ":" : "") + mm + ":" + (r < 10 ? "0" + r : r);
    }
}
