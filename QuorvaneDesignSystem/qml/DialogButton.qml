import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem

// A button of an alert: "default" (filled with the accent), "cancel"
// (bordered) or "destructive" (filled with the error colour). Return or
// Space presses the one with the focus.
T.Button {
    id: control

    property string role: "default"
    readonly property bool filled: role !== "cancel"
    readonly property color fillColor: role === "destructive" ? Theme.colors.error : Theme.colors.accent
    // A light fill (the dark scheme's error and accent colours) takes dark words.
    readonly property bool lightFill: filled && 0.2126 * fillColor.r + 0.7152 * fillColor.g + 0.0722 * fillColor.b > 0.55

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: 32
    implicitWidth: Math.max(96, implicitContentWidth + 28)
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: control.lightFill ? Qt.rgba(0.08, 0.08, 0.1, 1) : control.filled ? "white" : Theme.colors.primaryText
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

        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: 11
            color: "transparent"
            border.width: 3
            border.color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.45)
            visible: control.visualFocus
        }
    }
}
