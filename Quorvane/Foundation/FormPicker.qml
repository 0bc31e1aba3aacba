pragma ComponentBehavior: Bound

import QtQuick
import QuorvaneDesignSystem
import Quorvane.Foundation

// A picker over rows of PickerOption (value, title, a dimmed detail and
// the face's text), its rows in a menu below it. A current index of -1 shows an empty face: the stored value
// matches no entry. Choosing a row emits activated(index); the owner
// writes the value and the index follows.
ControlButton {
    id: picker

    property PickerOptionList model
    property int currentIndex: -1
    readonly property string displayText: picker.model !== null && picker.currentIndex >= 0
                                          && picker.currentIndex < picker.model.faceTexts.length
                                          ? picker.model.faceTexts[picker.currentIndex] : ""
    property real minimumWidth: 140

    signal activated(int index)

    function valueAt(index: int): string {
        return picker.model !== null ? picker.model.valueAt(index) : ""
    }

    implicitWidth: Math.max(minimumWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 28
    leftPadding: 10
    rightPadding: 28
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.45
    font: Theme.fonts.body

    // What it picks ("Language"), which a screen reader says with the value:
    // Qt 6.4 exposes the picker as a button, whatever role is set.
    property string label
    Accessible.role: Accessible.ComboBox
    Accessible.name: label.length > 0 ? label + ", " + displayText : displayText

    onClicked: menu.visible ? menu.close() : picker.openMenu()

    contentItem: Text {
        objectName: "pickerText"
        text: picker.displayText
        textFormat: Text.PlainText
        font: picker.font
        color: Theme.colors.primaryText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    indicator: SymbolIcon {
        x: picker.width - width - 10
        y: (picker.height - height) / 2
        symbolName: "chevron.down"
        color: Theme.colors.secondaryText
        size: 10
    }

    background: Rectangle {
        radius: 7
        color: Theme.dark ? (picker.down ? Qt.rgba(1, 1, 1, 0.18) : Qt.rgba(1, 1, 1, 0.1))
                          : (picker.down ? Qt.rgba(0, 0, 0, 0.08) : Qt.rgba(1, 1, 1, 0.95))
        border.width: 1
        border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.14)
    }

    // Opens the menu below the picker with the current row highlighted.
    function openMenu() {
        menu.popup(picker, 0, picker.height + 4)
        if (picker.currentIndex >= 0 && picker.currentIndex < menu.count)
            menu.currentIndex = picker.currentIndex
    }

    ThemedMenu {
        id: menu
        objectName: "pickerPopup"
        minimumWidth: picker.width

        Instantiator {
            model: picker.model
            delegate: ThemedMenuItem {
                id: row
                required property int index
                required property string title
                required property string spokenName
                required detail
                objectName: "pickerRow" + row.index
                text: row.title
                Accessible.name: row.spokenName.length > 0 ? row.spokenName : row.title
                showsCheck: true
                checked: picker.currentIndex === row.index
                onTriggered: picker.activated(row.index)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.takeItem(index)
        }
    }
}
