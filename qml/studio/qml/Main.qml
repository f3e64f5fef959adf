import QtQuick 2.15
import QtQuick.Window 2.15

Window {
    width: 1280
    height: 800
    visible: true
    color: "#1e1f24"
}
