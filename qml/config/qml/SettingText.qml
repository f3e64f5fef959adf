import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// A text setting bound to the ConfigViewModel property named by `key`, written when the
// field is left or Enter is pressed.
SettingRow {
    id: row
    property string placeholder: ""
    TextField {
        objectName: "setting_" + row.key
        Layout.preferredWidth: 360
        selectByMouse: true
        placeholderText: row.placeholder
        text: ConfigViewModel[row.key]
        onEditingFinished: if (text.trim() !== ConfigViewModel[row.key]) ConfigViewModel[row.key] = text.trim()
    }
}
