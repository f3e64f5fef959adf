import QtQuick 2.15
import "."

// Small line icons drawn in code, in any colour: the system fonts have no glyphs for them.
Canvas {
    id: icon
    property string name: ""
    property color color: Theme.text
    implicitWidth: 16
    implicitHeight: 16
    onNameChanged: requestPaint()
    onColorChanged: requestPaint()

    onPaint: {
        var c = getContext("2d");
        var s = Math.min(width, height) / 16;
        c.reset();
        c.save();
        c.translate((width - 16 * s) / 2, (height - 16 * s) / 2);
        c.scale(s, s);
        c.strokeStyle = icon.color;
        c.fillStyle = icon.color;
        c.lineWidth = 1.5;
        c.lineJoin = "round";
        c.lineCap = "round";
        c.beginPath();
        switch (icon.name) {
        case "trash":
            c.moveTo(2.5, 4); c.lineTo(13.5, 4);
            c.moveTo(6, 4); c.lineTo(6.5, 2); c.lineTo(9.5, 2); c.lineTo(10, 4);
            c.moveTo(4, 4); c.lineTo(4.8, 14); c.lineTo(11.2, 14); c.lineTo(12, 4);
            c.moveTo(6.8, 6.5); c.lineTo(7, 11.5);
            c.moveTo(9.2, 6.5); c.lineTo(9, 11.5);
            c.stroke();
            break;
        case "play":
            c.moveTo(4, 2.5); c.lineTo(13.5, 8); c.lineTo(4, 13.5); c.closePath();
            c.fill();
            break;
        case "edit":
            c.moveTo(3, 13); c.lineTo(3.5, 10.5); c.lineTo(11, 3); c.lineTo(13, 5); c.lineTo(5.5, 12.5); c.closePath();
            c.moveTo(9.5, 4.5); c.lineTo(11.5, 6.5);
            c.stroke();
            break;
        case "plus":
            c.moveTo(8, 2.5); c.lineTo(8, 13.5);
            c.moveTo(2.5, 8); c.lineTo(13.5, 8);
            c.stroke();
            break;
        case "insert":
            c.moveTo(2, 3); c.lineTo(14, 3);
            c.moveTo(2, 13); c.lineTo(14, 13);
            c.moveTo(8, 5.5); c.lineTo(8, 10.5);
            c.moveTo(5.5, 8); c.lineTo(10.5, 8);
            c.stroke();
            break;
        case "replace":
            c.rect(2.5, 3.5, 11, 9);
            c.moveTo(5.5, 8); c.lineTo(10.5, 8);
            c.moveTo(8.5, 6); c.lineTo(10.5, 8); c.lineTo(8.5, 10);
            c.stroke();
            break;
        case "folder":
            c.moveTo(1.5, 4); c.lineTo(6, 4); c.lineTo(7.5, 5.5); c.lineTo(14.5, 5.5);
            c.lineTo(14.5, 13); c.lineTo(1.5, 13); c.closePath();
            c.stroke();
            break;
        case "film":
            c.rect(2, 3, 12, 10);
            c.moveTo(4.5, 3); c.lineTo(4.5, 13);
            c.moveTo(11.5, 3); c.lineTo(11.5, 13);
            c.stroke();
            break;
        case "record":
            c.arc(8, 8, 5, 0, Math.PI * 2);
            c.fill();
            break;
        case "vr":
            c.moveTo(1.5, 5); c.lineTo(14.5, 5); c.lineTo(14.5, 11.5); c.lineTo(10.5, 11.5);
            c.lineTo(9, 9.5); c.lineTo(7, 9.5); c.lineTo(5.5, 11.5); c.lineTo(1.5, 11.5); c.closePath();
            c.stroke();
            break;
        case "up":
            c.moveTo(8, 13.5); c.lineTo(8, 2.5);
            c.moveTo(3.5, 7); c.lineTo(8, 2.5); c.lineTo(12.5, 7);
            c.stroke();
            break;
        case "home":
            c.moveTo(1.5, 8); c.lineTo(8, 2); c.lineTo(14.5, 8);
            c.moveTo(3.5, 6.5); c.lineTo(3.5, 14); c.lineTo(12.5, 14); c.lineTo(12.5, 6.5);
            c.moveTo(6.5, 14); c.lineTo(6.5, 10); c.lineTo(9.5, 10); c.lineTo(9.5, 14);
            c.stroke();
            break;
        case "music":
            c.moveTo(6, 12); c.lineTo(6, 3); c.lineTo(13, 1.5); c.lineTo(13, 10.5);
            c.stroke();
            c.beginPath();
            c.ellipse(2.5, 10.5, 4, 3);
            c.ellipse(9.5, 9, 4, 3);
            c.fill();
            break;
        case "file":
            c.moveTo(3.5, 1.5); c.lineTo(9.5, 1.5); c.lineTo(12.5, 4.5); c.lineTo(12.5, 14.5); c.lineTo(3.5, 14.5); c.closePath();
            c.moveTo(9.5, 1.5); c.lineTo(9.5, 4.5); c.lineTo(12.5, 4.5);
            c.stroke();
            break;
        case "search":
            c.arc(7, 7, 4.5, 0, Math.PI * 2);
            c.moveTo(10.5, 10.5); c.lineTo(14, 14);
            c.stroke();
            break;
        }
        c.restore();
    }
}
