import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem

// A button of an alert: "default" (filled with the accent), "cancel"
// (bordered) or "destructive" (filled with the error colour). Return or
// Space presses the one with the focus.
ControlButton {
    id: control

    property string role: "default"
    readonly property bool filled: role !== "cancel"
    // Dark enough that the white label reads on it.
    readonly property color fillColor: role === "destructive" ? Theme.colors.errorFill : Theme.colors.accentFill

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: 32
    implicitWidth: Math.max(96, implicitContentWidth + 28)
    // Return or Enter presses the button with the focus, as Space does.
    pressesOnReturn: true
    focusRingRadius: 8
    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: control.filled ? "white" : Theme.colors.primaryText
        font.family: Theme.fonts.callout.family
        font.pixelSize: Theme.fonts.callout.pixelSize
        font.weight: Font.Medium
    }

    background: Rectangle {
        radius: 8
        color: {
            if (control.filled)
                return control.down ? Qt.darker(control.fillColor, 1.15) : control.fillColor
            if (Theme.dark)
                return control.down ? Qt.rgba(1, 1, 1, 0.2) : Qt.rgba(1, 1, 1, 0.11)
            return control.down ? Qt.rgba(0, 0, 0, 0.1) : Qt.rgba(1, 1, 1, 0.92)
        }
        border.width: control.filled ? 0 : 1
        border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.12)

    }
}
