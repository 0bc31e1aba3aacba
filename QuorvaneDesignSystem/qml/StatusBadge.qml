import QtQuick
import QuorvaneDesignSystem

// A capsule with an optional symbol and a short text, coloured by its
// status: "success", "warning", "error", "info", or "custom" (customColor).
Rectangle {
    id: badge

    property string icon
    property string text
    property string status: "info"
    property color customColor: Theme.colors.blue

    readonly property badgeLook look: Theme.badgeLook(Theme.scheme, status, customColor)
    readonly property color textColor: badge.look.text

    implicitWidth: row.implicitWidth + 2 * 16
    implicitHeight: row.implicitHeight + 2 * 8
    radius: height / 2
    color: badge.look.fill
    border.color: badge.look.edge
    border.width: 1

    Accessible.role: Accessible.StaticText
    Accessible.name: Accessibility.badgeLabel(badge.text)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8

        SymbolIcon {
            objectName: "badgeSymbol"
            anchors.verticalCenter: parent.verticalCenter
            visible: badge.icon.length > 0
            symbolName: badge.icon
            color: badge.look.symbol
            size: Theme.fonts.caption.pixelSize + 2
        }
        Text {
            objectName: "badgeText"
            anchors.verticalCenter: parent.verticalCenter
            text: badge.text
            textFormat: Text.PlainText
            color: badge.textColor
            font.family: Theme.fonts.caption.family
            font.pixelSize: Theme.fonts.caption.pixelSize
            font.weight: Font.DemiBold
        }
    }
}
