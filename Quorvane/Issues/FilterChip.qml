pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// A chip of the issue list's filter row: "severity" (a dot in the tint),
// "group" (the group's symbol, accent when on) or "clear".
ControlButton {
    id: control

    property string kind: "severity"
    property string title
    property string symbolName
    property color tint: Theme.colors.accent
    property bool on: false

    readonly property color onColor: kind === "group" ? Theme.colors.accent : tint
    readonly property color foreground: on ? onColor : Theme.colors.secondaryText

    text: title
    leftPadding: 8
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: kind !== "clear"
    Accessible.checked: on
    Accessible.name: title

    contentItem: RowLayout {
        spacing: 4
        Rectangle {
            visible: control.kind === "severity"
            implicitWidth: 6
            implicitHeight: 6
            radius: 3
            color: control.tint
        }
        SymbolIcon {
            visible: control.kind !== "severity"
            symbolName: control.kind === "clear" ? "xmark" : control.symbolName
            color: control.foreground
            size: Theme.fonts.caption2.pixelSize + 1
        }
        StyledText {
            text: control.title
            textStyle: "caption2"
            weight: Font.DemiBold
            color: control.foreground
        }
    }
    background: Rectangle {
        radius: height / 2
        color: control.on ? Tones.alpha(control.onColor, Tones.pick(0.18, 0.1))
             : control.kind === "clear" ? Tones.alpha(Theme.colors.primaryText, Tones.pick(0.08, 0.05))
             : control.hovered ? Tones.alpha(Theme.colors.primaryText, Tones.pick(0.11, 0.08))
                               : Tones.alpha(Theme.colors.primaryText, Tones.pick(0.07, 0.05))
        border.width: control.on ? 1 : 0
        border.color: Tones.alpha(control.onColor, control.kind === "group" ? 0.35 : 0.4)
    }
}
