import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "."

// An editable spin box for sizes and rates: plain digits (no thousands separators)
// with a unit, or a factor shown as "1.5×" when scale100 is set (value = factor × 100).
SpinBox {
    id: box
    property string unit: ""
    property bool scale100: false
    Layout.preferredWidth: 150
    Layout.fillWidth: true
    Layout.maximumWidth: 190
    editable: true
    textFromValue: function (v) {
        if (scale100)
            return String(Math.round(v) / 100) + "×";
        return String(v) + (unit.length ? " " + unit : "");
    }
    valueFromText: function (t) {
        var n = parseFloat(t.replace(",", "."));
        if (isNaN(n))
            return value;
        return scale100 ? Math.round(n * 100) : Math.round(n);
    }
    validator: RegularExpressionValidator { regularExpression: /\s*\d+([.,]\d*)?\s*\S*\s*/ }
}
