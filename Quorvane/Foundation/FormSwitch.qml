import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// An on/off switch: a pill that turns the accent colour when on.
T.Switch {
    id: control

    implicitWidth: implicitIndicatorWidth
    implicitHeight: implicitIndicatorHeight
    padding: 0
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.45

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: checked

    indicator: Rectangle {
        implicitWidth: 36
        implicitHeight: 20
        radius: height / 2
        // When on, dark enough that the white knob stands out on it.
        color: control.checked ? Theme.colors.accentFill : Theme.colors.adaptiveOverlay(0.2, 0.14)
        border.width: control.visualFocus ? 2 : 0
        border.color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.45)

        Behavior on color {
            enabled: !Motion.reduceMotion
            ColorAnimation { duration: Motion.duration(150) }
        }

        Rectangle {
            objectName: "switchKnob"
            width: 16
            height: 16
            radius: 8
            y: 2
            x: control.checked ? parent.width - width - 2 : 2
            color: "white"
            border.width: 1
            border.color: Qt.rgba(0, 0, 0, 0.08)

            Behavior on x {
                enabled: !Motion.reduceMotion
                NumberAnimation { duration: Motion.duration(150); easing.type: Easing.OutCubic }
            }
        }
    }
}
