import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// The ring around a control while it has the keyboard focus: the
// background of the design system's press areas. `control` is the control
// it rings (an AbstractButton), `radius` the corner radius of what that
// control fills.
Rectangle {
    id: ring

    required property T.AbstractButton control
    property real cornerRadius: 12

    objectName: "pressAreaFocusRing"
    x: -3
    y: -3
    width: ring.control.width + 6
    height: ring.control.height + 6
    radius: ring.cornerRadius + 3
    color: "transparent"
    border.width: 2
    border.color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.6)
    visible: ring.control.visualFocus
}
