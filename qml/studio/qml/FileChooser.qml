import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Qt.labs.folderlistmodel 2.15
import Qt.labs.platform 1.1 as Platform
import Velmor 1.0
import "."

// Chooses a file to read, or names one to write ("save as"): a folder listing that shows
// the folders and the kinds of file asked for, up / home / a typed path to move around,
// and a file name. chosen(path) hands over a plain local path.
Dialog {
    id: chooser
    objectName: "fileChooser"
    // Naming a file to write: the name need not exist yet, and a missing suffix is added.
    property bool saving: false
    property string filterName: qsTr("Files")
    // The kind of file inside a sentence ("no folders and no audio files here").
    property string filterNoun: filterName
    property var nameFilters: []
    property string defaultSuffix: ""
    property string fileIcon: "file"
    property string acceptText: qsTr("Choose")
    signal chosen(string path)

    // The folder shown, as a plain path. Kept here because the listing announces a new
    // folder only once it has read it.
    property string folderPath: ""
    // Until the listing has read the folder asked for it still holds the last one's files
    // (and it does not always announce the new folder): the rows tell.
    readonly property bool listingCurrent: folderModel.status === FolderListModel.Ready
        && (folderModel.count === 0 || folderOf(folderModel.get(0, "filePath")) === folderPath)
    readonly property string homePath: urlToPath(Platform.StandardPaths.writableLocation(Platform.StandardPaths.HomeLocation))
    // The file named in the name field, as a full path ("" when there is none).
    readonly property string target: targetOf(nameField.text)
    readonly property bool targetExists: target.length > 0 && listed(baseName(target)) === 1
    property string problem: ""

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(760, parent ? parent.width - 80 : 760)
    height: Math.min(580, parent ? parent.height - 60 : 580)
    padding: 14
    topPadding: 4

    // Opens the dialog at a file (its folder, with its name filled in) or else at the
    // first of the folders that exists.
    function openAt(file, folders) {
        problem = "";
        nameField.text = "";
        var tries = [];
        if (file && file.length > 0)
            tries = folderOrFile(absolute(file)).reverse(); // most likely a file
        (folders || []).forEach(function (f) { if (f) tries.push({ folder: absolute(f), name: "" }); });
        tries.push({ folder: homePath || "/", name: "" });
        open();
        showFirstFolder(tries, false);
    }

    // A path typed by the user: a folder to show, or a file in a folder to pick.
    function goTo(text) {
        var path = text.trim();
        if (path.length === 0)
            return;
        showFirstFolder(folderOrFile(absolute(path)), true);
    }

    function goUp() {
        if (folderPath.length > 1)
            enter(pathToUrl(folderOf(folderPath)), "");
    }

    function goHome() {
        showFirstFolder([{ folder: homePath || "/", name: "" }], true);
    }

    // OK: a typed path moves there, a folder is opened, a file is handed over.
    function commit() {
        var name = nameField.text.trim();
        if (name.length === 0)
            return;
        if (name.indexOf("/") >= 0 || name === "~" || name === "." || name === "..") {
            goTo(name);
            return;
        }
        if (listed(name) === 2) {
            enter(pathToUrl(join(folderPath, name)), "");
            return;
        }
        if (!listingCurrent)
            return; // asked again once the folder is read
        if (!saving && !targetExists) {
            problem = qsTr("There is no file “%1” in this folder.").arg(name);
            return;
        }
        var path = target;
        close();
        chosen(path);
    }

    // --- paths ------------------------------------------------------------------------

    function urlToPath(url) {
        var s = url ? url.toString() : "";
        if (s.indexOf("file://") !== 0)
            return "";
        var path = decodeURIComponent(s.substring(7));
        return path.length > 1 && path.charAt(path.length - 1) === "/" ? path.substring(0, path.length - 1) : path;
    }
    // Every part encoded, so that "#", "?" or "%" in a name stay part of the path.
    function pathToUrl(path) {
        return "file://" + path.split("/").map(encodeURIComponent).join("/");
    }
    function join(folder, name) {
        return folder === "/" ? "/" + name : folder + "/" + name;
    }
    function folderOf(path) {
        var slash = path.lastIndexOf("/");
        return slash > 0 ? path.substring(0, slash) : "/";
    }
    function baseName(path) {
        return path.substring(path.lastIndexOf("/") + 1);
    }
    // "~" is the home folder; a relative path starts in the folder shown; "." and ".."
    // are resolved.
    function absolute(path) {
        if (path === "~" || path.indexOf("~/") === 0)
            path = homePath + path.substring(1);
        else if (path.charAt(0) !== "/")
            path = join(folderPath || homePath || "/", path);
        var parts = [];
        path.split("/").forEach(function (p) {
            if (p === "..")
                parts.pop();
            else if (p.length > 0 && p !== ".")
                parts.push(p);
        });
        return "/" + parts.join("/");
    }
    // A path is tried as a folder first, then as a file in its parent folder.
    function folderOrFile(path) {
        var tries = [{ folder: path, name: "" }];
        if (path !== "/")
            tries.push({ folder: folderOf(path), name: baseName(path) });
        return tries;
    }
    function targetOf(text) {
        var name = text.trim();
        if (name.length === 0 || name.indexOf("/") >= 0 || name === "." || name === ".." || folderPath.length === 0)
            return "";
        if (saving && defaultSuffix.length > 0 && name.indexOf(".") <= 0)
            name += defaultSuffix;
        return join(folderPath, name);
    }
    // 1: a file of that name is listed here, 2: a folder, 0: neither.
    function listed(name) {
        if (!listingCurrent)
            return 0;
        for (var i = 0; i < folderModel.count; ++i)
            if (folderModel.get(i, "fileName") === name)
                return folderModel.get(i, "fileIsDir") ? 2 : 1;
        return 0;
    }
    function sizeText(bytes) {
        if (bytes < 1024)
            return qsTr("%1 B").arg(bytes);
        var units = ["KB", "MB", "GB", "TB"];
        var v = bytes, u = -1;
        while (v >= 1024 && u < units.length - 1) {
            v /= 1024;
            ++u;
        }
        return (v < 10 ? v.toFixed(1) : Math.round(v)) + " " + units[u];
    }

    // --- moving between folders -----------------------------------------------------

    // The folder listing reads its folder back through a URL made from the plain path,
    // where "#" or "?" would start a fragment or query: it would list another folder.
    function listable(path) {
        return !/[#?]/.test(path);
    }
    readonly property string unlistableText: qsTr("Folders with “#” or “?” in their path cannot be shown here. "
                                                   + "Type the file's path into the field beside “Browse…” instead.")

    function enter(url, name) {
        if (!listable(urlToPath(url))) {
            problem = unlistableText;
            return;
        }
        problem = "";
        folderModel.folder = url;
        folderPath = urlToPath(url);
        pathField.text = folderPath;
        nameField.text = name || (saving ? nameField.text : "");
        // Typing then replaces the name and keeps the suffix.
        if (saving && name)
            nameField.select(0, name.lastIndexOf(".") > 0 ? name.lastIndexOf(".") : name.length);
        pendingName = name || "";
        files.currentIndex = -1;
        selectPending();
    }

    property string pendingName: ""
    // Marks the file given with the folder once the listing has it.
    function selectPending() {
        if (pendingName.length === 0 || !listingCurrent)
            return;
        for (var i = 0; i < folderModel.count; ++i)
            if (folderModel.get(i, "fileName") === pendingName) {
                files.currentIndex = i;
                files.positionViewAtIndex(i, ListView.Contain);
                pendingName = "";
                return;
            }
    }

    // Shows the first candidate folder that exists (asked of the main view model, the
    // listing shown stays put until then); with report set, says why none could be shown.
    function showFirstFolder(list, report) {
        var skippedUnlistable = false;
        for (var i = 0; i < list.length; ++i) {
            if (!listable(list[i].folder)) {
                skippedUnlistable = true;
            } else if (MainViewModel.folderExists(list[i].folder)) {
                enter(pathToUrl(list[i].folder), list[i].name);
                return;
            }
        }
        if (report)
            problem = skippedUnlistable ? unlistableText
                                        : qsTr("There is no folder “%1”.").arg(list.length ? list[0].folder : "");
    }

    FolderListModel {
        id: folderModel
        showDirsFirst: true
        showDotAndDotDot: false
        caseSensitive: false
        sortCaseSensitive: false
        nameFilters: filterBox.currentIndex === 0 ? chooser.nameFilters : []
    }

    onListingCurrentChanged: if (listingCurrent) selectPending()
    // Typing may start while the dialog is still opening: a field the user types in
    // keeps the focus, so no letter goes astray.
    onOpened: {
        if (pathField.activeFocus || nameField.activeFocus)
            return;
        if (saving)
            nameField.forceActiveFocus();
        else
            files.forceActiveFocus();
    }

    contentItem: ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            IconButton {
                objectName: "chooserUp"
                iconName: "up"
                tip: qsTr("Up one folder (Backspace)")
                enabled: chooser.folderPath.length > 1
                onClicked: chooser.goUp()
            }
            IconButton {
                objectName: "chooserHome"
                iconName: "home"
                tip: qsTr("Home folder")
                onClicked: chooser.goHome()
            }
            TextField {
                id: pathField
                objectName: "chooserPath"
                Layout.fillWidth: true
                Layout.leftMargin: 4
                selectByMouse: true
                placeholderText: qsTr("Type a folder or a file and press Enter")
                onAccepted: chooser.goTo(text)
                Keys.onEscapePressed: {
                    if (text !== chooser.folderPath) {
                        text = chooser.folderPath;
                        event.accepted = true;
                    } else {
                        event.accepted = false;
                    }
                }
                Keys.onDownPressed: files.forceActiveFocus()
            }
        }

        Label {
            objectName: "chooserProblem"
            Layout.fillWidth: true
            visible: chooser.problem.length > 0
            text: chooser.problem
            color: Theme.danger
            wrapMode: Text.WordWrap
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Theme.window
            border.color: files.activeFocus ? Theme.accent : Theme.border
            radius: Theme.radius

            ListView {
                id: files
                objectName: "chooserFiles"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: folderModel
                enabled: chooser.listingCurrent
                currentIndex: -1
                keyNavigationEnabled: true
                activeFocusOnTab: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                highlightMoveDuration: 0

                // Moving through the list fills in the file name; Enter opens or chooses.
                onCurrentIndexChanged: {
                    if (currentIndex >= 0 && activeFocus && !folderModel.get(currentIndex, "fileIsDir"))
                        nameField.text = folderModel.get(currentIndex, "fileName");
                }
                function activate(i) {
                    if (i < 0)
                        return;
                    if (folderModel.get(i, "fileIsDir")) {
                        chooser.enter(folderModel.get(i, "fileURL"), "");
                    } else {
                        nameField.text = folderModel.get(i, "fileName");
                        chooser.commit();
                    }
                }
                Keys.onReturnPressed: activate(currentIndex)
                Keys.onEnterPressed: activate(currentIndex)
                Keys.onPressed: {
                    if (event.key === Qt.Key_Backspace || (event.key === Qt.Key_Up && (event.modifiers & Qt.AltModifier))) {
                        chooser.goUp();
                        event.accepted = true;
                    }
                }

                delegate: ItemDelegate {
                    id: entry
                    objectName: "chooserEntry_" + fileName
                    width: files.width
                    height: 34
                    highlighted: ListView.isCurrentItem
                    focusPolicy: Qt.NoFocus
                    leftPadding: 10
                    rightPadding: 14
                    onClicked: {
                        files.forceActiveFocus();
                        files.currentIndex = index;
                        if (!fileIsDir)
                            nameField.text = fileName;
                    }
                    onDoubleClicked: files.activate(index)
                    contentItem: RowLayout {
                        spacing: 10
                        Icon {
                            name: fileIsDir ? "folder" : chooser.fileIcon
                            color: fileIsDir ? Theme.accent : Theme.textDim
                        }
                        Label {
                            Layout.fillWidth: true
                            text: fileName
                            elide: Text.ElideMiddle
                        }
                        Label {
                            Layout.preferredWidth: 70
                            horizontalAlignment: Text.AlignRight
                            text: fileIsDir ? "" : chooser.sizeText(fileSize)
                            color: Theme.textDim
                            font.pixelSize: 12
                        }
                        Label {
                            Layout.preferredWidth: 130
                            horizontalAlignment: Text.AlignRight
                            text: fileModified.toLocaleString(Qt.locale(), Locale.ShortFormat)
                            color: Theme.textFaint
                            font.pixelSize: 12
                        }
                    }
                }

                Label {
                    anchors.centerIn: parent
                    width: parent.width - 40
                    visible: files.count === 0 && chooser.listingCurrent
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: Theme.textDim
                    text: filterBox.currentIndex === 0
                          ? qsTr("No folders and no %1 here.").arg(chooser.filterNoun)
                          : qsTr("This folder is empty.")
                }
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 3
            columnSpacing: 10
            rowSpacing: 2
            Label { text: qsTr("File name") }
            TextField {
                id: nameField
                objectName: "chooserName"
                Layout.fillWidth: true
                selectByMouse: true
                placeholderText: chooser.saving ? qsTr("Name of the new file") : qsTr("Pick a file above or type its name")
                onTextEdited: chooser.problem = ""
                onAccepted: chooser.commit()
                Keys.onUpPressed: files.forceActiveFocus()
                Keys.onDownPressed: files.forceActiveFocus()
            }
            ComboBox {
                id: filterBox
                objectName: "chooserFilter"
                Layout.preferredWidth: 210
                model: [chooser.filterName, qsTr("All files")]
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: currentIndex === 0 ? chooser.nameFilters.join(" ") : "*"
            }
            Item { width: 1; height: 1 }
            Label {
                objectName: "chooserReplaces"
                Layout.columnSpan: 2
                Layout.fillWidth: true
                visible: chooser.saving && chooser.targetExists
                text: qsTr("“%1” exists already: it will be replaced.").arg(chooser.baseName(chooser.target))
                color: Theme.danger
                elide: Text.ElideMiddle
                font.pixelSize: 12
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "chooserAccept"
            text: chooser.acceptText
            highlighted: true
            enabled: nameField.text.trim().length > 0
            // Not an accept role: commit() decides whether the dialog closes.
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: chooser.commit()
        }
        Button {
            objectName: "chooserCancel"
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
