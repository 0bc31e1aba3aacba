import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// One entry of the card's context menu: a symbol and a title.
T.MenuItem {
    id: item

    property string symbolName

    implicitWidth: 190
    implicitHeight: 30
    leftPadding: 10
    rightPadding: 10
    Accessible.role: Accessible.MenuItem
    Accessible.name: text

    contentItem: Row {
        spacing: 8
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbolName: item.symbolName
            size: 14
            color: item.highlighted ? "white" : Theme.colors.primaryText
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            textFormat: Text.PlainText
            color: item.highlighted ? "white" : Theme.colors.primaryText
            font.family: Theme.fonts.callout.family
            font.pixelSize: Theme.fonts.callout.pixelSize
        }
    }

    background: Rectangle {
        radius: 6
        color: item.highlighted ? Theme.colors.accent : "transparent"
    }
}
