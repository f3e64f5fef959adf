import QtQuick 2.15
import QtQuick.Controls 2.15
import "."

// The handle between two panes: a hairline that lights up when grabbed.
Rectangle {
    implicitWidth: 3
    implicitHeight: 3
    color: SplitHandle.pressed ? Theme.accent : (SplitHandle.hovered ? Theme.border : Theme.window)
}
