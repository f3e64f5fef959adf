import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

SettingsPage {
    id: page
    title: qsTr("Rendering")
    subtitle: qsTr("The size at which scenes are drawn: relative to the window, or a fixed resolution.")

    // The size is either a fraction of the window (both components the same, at most a
    // few times the window) or a width and a height in pixels. A width or height write
    // announces only itself, so all three are read to follow every change.
    readonly property bool fixedSize: {
        var width = ConfigViewModel.renderTargetWidth;
        var height = ConfigViewModel.renderTargetHeight;
        return ConfigViewModel.renderTargetSize > 1000 || width > 10 || height > 10;
    }

    SettingRow {
        title: qsTr("Render size")
        description: page.fixedSize ? qsTr("Scenes are drawn at a fixed resolution and scaled to the window.")
                                    : qsTr("Scenes are drawn at a share of the window size.")
        RadioButton {
            objectName: "renderRelative"
            text: qsTr("Relative to the window")
            checked: !page.fixedSize
            onClicked: if (page.fixedSize) ConfigViewModel.renderTargetSize = 100
        }
        RadioButton {
            objectName: "renderFixed"
            text: qsTr("Fixed resolution")
            checked: page.fixedSize
            onClicked: if (!page.fixedSize) { ConfigViewModel.renderTargetWidth = 1920; ConfigViewModel.renderTargetHeight = 1080; }
        }
    }
    SettingSlider {
        visible: !page.fixedSize
        key: "renderTargetSize"
        title: qsTr("Share of the window")
        description: qsTr("Below 100 % draws faster and softer; above draws sharper and slower.")
        from: 10; to: 200; step: 5; unit: "%"
    }
    SettingSlider {
        visible: page.fixedSize
        key: "renderTargetWidth"
        title: qsTr("Width")
        from: 320; to: 7680; step: 16; unit: "px"
    }
    SettingSlider {
        visible: page.fixedSize
        key: "renderTargetHeight"
        title: qsTr("Height")
        from: 240; to: 4320; step: 8; unit: "px"
    }
}
