import QtQuick
import QuorvaneDesignSystem
import Quorvane

// A toolbar item: a symbol whose accessible name is its text, with a
// tooltip; drawn flat until hovered or pressed.
ControlButton {
    id: control

    property string symbolName
    property string label
    property string tooltip
    property color tint: Theme.colors.primaryText
    // Shows a small progress ring in place of the symbol.
    property bool busy: false
    // The menu or popover the button opens is open: the tooltip stays away
    // from it.
    property bool popupOpen: false

    implicitWidth: 34
    implicitHeight: 30
    focusPolicy: Qt.TabFocus
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.description: tooltip

    contentItem: Item {
        SymbolIcon {
            objectName: "toolbarSymbol"
            anchors.centerIn: parent
            visible: !control.busy
            symbolName: control.symbolName
            // A command that cannot run now: the disabled ink, not a fade,
            // so the symbol is still made out.
            color: control.enabled ? control.tint : Theme.colors.disabledText
            size: 17
        }
        Spinner {
            anchors.centerIn: parent
            visible: control.busy
            size: 18
        }
    }

    background: Rectangle {
        radius: Theme.radius.sm
        color: control.down ? Theme.colors.overlayStrong
                            : (control.hovered || control.checked ? Theme.colors.overlayMedium : "transparent")
        border.width: 0
        border.color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.5)
    }

    PlainToolTip {
        shown: control.hovered && !control.popupOpen
        text: control.tooltip
    }
}
