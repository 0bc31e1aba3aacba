import QtQuick
import QuorvaneDesignSystem

// A bordered toolbar button of the history: a symbol beside a title in the
// semibold caption style, at least 92 points wide; the title shrinks to
// 82 % before it is cut.
ControlButton {
    id: control
    focusRingRadius: 7

    property string symbolName

    implicitHeight: 28
    implicitWidth: Math.max(92, implicitContentWidth + leftPadding + rightPadding)
    leftPadding: 12
    rightPadding: 12
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text

    // A template's button has no content of its own to defer.
    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: titleRow.implicitWidth
        implicitHeight: titleRow.implicitHeight

        Row {
            id: titleRow
            anchors.centerIn: parent
            spacing: 6
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbolName: control.symbolName
                color: Theme.colors.primaryText
                size: 13
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                // Shrinks, then is cut, only when the button is narrower
                // than its title.
                width: Math.min(implicitWidth, control.availableWidth - 19)
                text: control.text
                textFormat: Text.PlainText
                color: Theme.colors.primaryText
                font.family: Theme.fonts.caption.family
                font.pixelSize: Theme.fonts.caption.pixelSize
                font.weight: Font.DemiBold
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(Theme.fonts.caption.pixelSize * 0.82)
                elide: Text.ElideRight
            }
        }
    }

    background: Rectangle {
        radius: 7
        color: {
            if (Theme.dark)
                return control.down ? Qt.rgba(1, 1, 1, 0.2) : control.hovered ? Qt.rgba(1, 1, 1, 0.15) : Qt.rgba(1, 1, 1, 0.1)
            return control.down ? Qt.rgba(0, 0, 0, 0.1) : control.hovered ? Qt.rgba(0, 0, 0, 0.04) : Qt.rgba(1, 1, 1, 0.9)
        }
        border.width: 1
        border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.12)

    }
}
