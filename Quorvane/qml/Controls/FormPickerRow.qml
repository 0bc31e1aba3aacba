import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem

// One row of a picker's pop-up: a check mark at the current entry, the
// entry's text and its dimmed detail. entry holds index, text, detail and
// the picker and pop-up it belongs to.
T.ItemDelegate {
    id: row

    property var entry
    readonly property bool current: entry.picker.currentIndex === entry.index

    objectName: "pickerRow" + entry.index
    implicitWidth: Math.max(160, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 26
    leftPadding: 8
    rightPadding: 10
    hoverEnabled: true
    Accessible.role: Accessible.MenuItem
    Accessible.name: entry.text
    Accessible.checked: current

    onClicked: {
        entry.popup.close()
        entry.picker.activated(entry.index)
    }

    contentItem: RowLayout {
        spacing: 6

        SymbolIcon {
            Layout.preferredWidth: 12
            symbolName: "checkmark"
            color: row.hovered ? "white" : Theme.colors.primaryText
            size: 11
            opacity: row.current ? 1 : 0
        }
        Text {
            Layout.fillWidth: true
            text: row.entry.text
            textFormat: Text.PlainText
            font: Theme.fonts.body
            color: row.hovered ? "white" : Theme.colors.primaryText
            elide: Text.ElideRight
        }
        Text {
            Layout.leftMargin: 12
            visible: row.entry.detail.length > 0
            text: row.entry.detail
            textFormat: Text.PlainText
            font: Theme.fonts.callout
            color: row.hovered ? Qt.rgba(1, 1, 1, 0.85) : Theme.colors.secondaryText
        }
    }

    background: Rectangle {
        radius: 5
        color: row.hovered ? Theme.colors.accent : "transparent"
    }
}
