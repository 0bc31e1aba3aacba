import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// An on/off switch: a pill that turns the accent colour when on.
T.Switch {
    id: switchControl

    implicitWidth: implicitIndicatorWidth
    implicitHeight: implicitIndicatorHeight
    padding: 0
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.45

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: checked

    // A screen reader's press (or toggle) does what a click does: the
    // switch turns, then toggled and clicked, as after a click.
    function press() {
        if (!switchControl.enabled)
            return
        switchControl.toggle()
        switchControl.toggled()
        switchControl.clicked()
    }
    Accessible.onPressAction: switchControl.press()
    Accessible.onToggleAction: switchControl.press()

    FocusRing {
        control: switchControl
        cornerRadius: switchControl.height / 2
    }

    indicator: Rectangle {
        implicitWidth: 36
        implicitHeight: 20
        radius: height / 2
        // When on, dark enough that the white knob stands out on it.
        color: switchControl.checked ? Theme.colors.accentFill : Theme.colors.adaptiveOverlay(0.2, 0.14)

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
            x: switchControl.checked ? parent.width - width - 2 : 2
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
