pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// The action chip of the issue views: a symbol and a title on a thin
// capsule. It sets no colour of its own beyond the text's.
ControlButton {
    id: control

    property string symbolName
    property string title
    property color foreground: Theme.colors.primaryText

    text: title
    leftPadding: 8
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: title

    contentItem: RowLayout {
        spacing: 4
        SymbolIcon {
            symbolName: control.symbolName
            color: control.foreground
            size: Theme.fonts.caption.pixelSize + 1
        }
        StyledText {
            text: control.title
            textStyle: "caption"
            weight: Font.DemiBold
            color: control.foreground
        }
    }
    background: Rectangle {
        radius: height / 2
        color: control.down ? Tones.alpha(Theme.colors.primaryText, Tones.pick(0.16, 0.1))
             : control.hovered ? Tones.alpha(Theme.colors.primaryText, Tones.pick(0.1, 0.07))
                               : Theme.materialFill(Theme.scheme, "ultraThin")
        border.width: 1
        border.color: Tones.overlay(0.15, 0.105)
    }
}
