import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// A numeric setting bound to the ConfigViewModel property named by `key`: a slider for
// quick changes and a spin box that shows the value in its unit and takes exact input.
// The range, step and unit are the view model's (settingRanges). A stored value outside
// the range stays as it is: the spin box shows it, the row says so and offers a fix.
// Nothing is written until the user moves one of them.
SettingRow {
    id: row
    readonly property var range: ConfigViewModel.settingRanges[key] || ({ from: 0, to: 100, step: 1, decimals: 0, unit: "" })
    readonly property real from: range.from
    readonly property real to: range.to
    readonly property real step: range.step
    readonly property int decimals: range.decimals
    readonly property string unit: range.unit

    readonly property real value: Number(ConfigViewModel[key])
    readonly property real factor: Math.pow(10, decimals)

    // The spin box works in whole steps of 10^-decimals, as an int.
    function scaled(v) {
        return Math.max(-2000000000, Math.min(2000000000, Math.round(v * factor)));
    }

    function write(v) {
        var rounded = Math.round(v * factor) / factor;
        if (rounded !== value)
            ConfigViewModel[key] = rounded;
    }

    Slider {
        objectName: "setting_" + row.key
        Layout.preferredWidth: 260
        from: row.from
        to: row.to
        stepSize: row.step
        snapMode: Slider.SnapAlways
        value: row.value
        onMoved: row.write(value)
    }
    SpinBox {
        objectName: "settingSpin_" + row.key
        Layout.preferredWidth: 150
        editable: true
        // Wide enough for the stored value, so that it is shown as it is.
        from: Math.min(row.scaled(row.from), row.scaled(row.value))
        to: Math.max(row.scaled(row.to), row.scaled(row.value))
        stepSize: Math.max(1, Math.round(row.step * row.factor))
        value: row.scaled(row.value)
        textFromValue: function (v) {
            return (v / row.factor).toFixed(row.decimals) + (row.unit.length ? " " + row.unit : "");
        }
        // Text that is no number (or none) keeps the value: it is not the minimum.
        valueFromText: function (t) {
            var number = parseFloat(t.replace(",", "."));
            return isNaN(number) ? value : Math.round(number * row.factor);
        }
        validator: RegularExpressionValidator { regularExpression: /\s*-?\d*([.,]\d*)?\s*\S*\s*/ }
        onValueModified: row.write(value / row.factor)
    }
}
