import QtQuick
import QuorvaneDesignSystem

// The panel under every pop-up, menu and dialog: the theme's opaque panel
// colour, a hairline edge and a soft shadow drawn without shader effects.
Item {
    id: panel

    property real radius: Theme.radius.lg
    // A deeper shadow for dialogs, which float above a dimmed window.
    property bool raised: false

    Rectangle {
        objectName: "panelShadow"
        anchors.fill: parent
        anchors.topMargin: panel.raised ? 6 : 3
        anchors.leftMargin: panel.raised ? -4 : -2
        anchors.rightMargin: panel.raised ? -4 : -2
        anchors.bottomMargin: panel.raised ? -12 : -6
        radius: panel.radius + 3
        color: Theme.colors.cardShadow(panel.raised ? 0.22 : 0.14)
        opacity: 0.7
    }
    Rectangle {
        objectName: "panelFill"
        anchors.fill: parent
        radius: panel.radius
        color: Theme.colors.panelBackground
        border.width: 1
        border.color: Theme.colors.cardStroke(0.16)
    }
}
