import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

SettingsPage {
    id: page
    name: "rendering"
    title: qsTr("Rendering")
    subtitle: qsTr("The size at which scenes are drawn: relative to the window, or a fixed resolution.")

    // A width and a height in pixels, or a share of the window (the view model decides).
    readonly property bool fixedSize: ConfigViewModel.renderTargetFixed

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
    }
    SettingSlider {
        visible: page.fixedSize
        key: "renderTargetWidth"
        title: qsTr("Width")
        description: qsTr("Horizontal resolution at which scenes are drawn, in pixels.")
    }
    SettingSlider {
        visible: page.fixedSize
        key: "renderTargetHeight"
        title: qsTr("Height")
        description: qsTr("Vertical resolution at which scenes are drawn, in pixels.")
    }
}
