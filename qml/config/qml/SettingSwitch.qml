import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Velmor 1.0
import "."

// An on/off setting bound to the ConfigViewModel property named by `key`.
SettingRow {
    id: row
    Switch {
        objectName: "setting_" + row.key
        checked: !!ConfigViewModel[row.key]
        onToggled: ConfigViewModel[row.key] = checked
    }
}
