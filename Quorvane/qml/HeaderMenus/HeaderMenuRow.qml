import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem

// One row of a header menu.
T.ItemDelegate {
    id: item

    // value, title, subtitle, symbol, checked
    property var row: ({})
    // The HeaderMenuRows it belongs to.
    property var owner

    objectName: "menuRow_" + (row.value || "")
    implicitWidth: Math.max(200, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: contentItem.implicitHeight + 10
    leftPadding: 8
    rightPadding: 10
    hoverEnabled: true
    Accessible.role: Accessible.MenuItem
    Accessible.name: row.title || ""
    Accessible.checked: row.checked || false

    onClicked: {
        item.owner.menu.choose(item.row.value)
        item.owner.chosen(item.row.value)
    }

    contentItem: RowLayout {
        spacing: 8

        SymbolIcon {
            Layout.preferredWidth: 18
            symbolName: item.row.symbol || ""
            color: item.hovered ? "white" : Theme.colors.primaryText
            size: 14
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1

            Text {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: item.row.title || ""
                textFormat: Text.PlainText
                font: Theme.fonts.body
                color: item.hovered ? "white" : Theme.colors.primaryText
            }
            Text {
                Layout.fillWidth: true
                visible: item.owner.showSubtitles && (item.row.subtitle || "").length > 0
                text: item.row.subtitle || ""
                textFormat: Text.PlainText
                font: Theme.fonts.caption
                color: item.hovered ? Qt.rgba(1, 1, 1, 0.85) : Theme.colors.secondaryText
            }
        }
        SymbolIcon {
            objectName: "rowCheckmark"
            visible: item.row.checked || false
            symbolName: "checkmark"
            color: item.hovered ? "white" : item.owner.checkColor
            size: 12
        }
    }

    background: Rectangle {
        radius: 5
        color: item.hovered ? Theme.colors.accent : "transparent"
    }
}
