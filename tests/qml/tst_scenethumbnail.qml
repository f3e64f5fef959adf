import QtQuick 2.15
import QtTest 1.15
import "../../qml/common/qml"

// A scene's thumbnail through its real image address and the real provider: a path holding
// characters that URL handling rewrites still names its file, and the picture is decoded
// at about the size shown, not at its stored 1024 x 576.
TestCase {
    name: "SceneThumbnail"
    when: windowShown

    Component {
        id: thumbnailComponent
        SceneThumbnail { width: 256; height: 144 }
    }

    function pictureOf(thumb) {
        for (var i = 0; i < thumb.children.length; ++i)
            if (thumb.children[i].sourceSize !== undefined)
                return thumb.children[i];
        return null;
    }

    function test_shown_data() {
        return sceneFixtures;
    }
    function test_shown(data) {
        var thumb = createTemporaryObject(thumbnailComponent, this,
                                          { scene: { filepath: data.path, type: "Background", name: "x" } });
        tryCompare(thumb, "loaded", true, 5000, data.path);
        var picture = pictureOf(thumb);
        // The request is the size shown rounded up to 64 device pixels; the picture covers it.
        verify(picture.sourceSize.width >= 256 && picture.sourceSize.height >= 144, picture.sourceSize);
        verify(picture.implicitWidth >= 256 && picture.implicitHeight >= 144,
               picture.implicitWidth + "x" + picture.implicitHeight);
        verify(picture.implicitWidth < 1024, "decoded at the stored size: " + picture.implicitWidth);
    }

    function test_encodePath_data() {
        return [
            { tag: "reserved characters", path: "/a/100% a?b;c#d", address: "%2Fa%2F100%25%20a%3Fb%3Bc%23d" },
            { tag: "accent as UTF-8", path: "/\u00e9", address: "%2F%C3%A9" },
            { tag: "character beyond the BMP", path: "/\ud83c\udfb5", address: "%2F%F0%9F%8E%B5" },
            { tag: "byte that is not UTF-8", path: "/caf\udce9", address: "%2Fcaf%E9" },
            { tag: "other lone surrogate", path: "/\ud800x", address: "%2F%EF%BF%BDx" }
        ];
    }
    function test_encodePath(data) {
        compare(Theme.encodePath(data.path), data.address);
    }

    function test_noSceneNoAddress() {
        compare(Theme.thumbnail(null), "");
        compare(Theme.thumbnail({ filepath: "" }), "");
    }
}
