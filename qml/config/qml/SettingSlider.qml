import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// A numeric setting bound to the ConfigViewModel property named by `key`: a slider for
// quick changes and a spin box that shows the value in its unit and takes exact input.
// Nothing is written until the user moves one of them.
SettingRow {
    id: row
    property string key: ""
    property real from: 0
    property real to: 100
    property real step: 1
    property int decimals: 0
    property string unit: ""

    readonly property real value: Number(ConfigViewModel[key])
    readonly property real factor: Math.pow(10, decimals)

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
        from: Math.round(row.from * row.factor)
        to: Math.round(row.to * row.factor)
        stepSize: Math.max(1, Math.round(row.step * row.factor))
        value: Math.round(row.value * row.factor)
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
