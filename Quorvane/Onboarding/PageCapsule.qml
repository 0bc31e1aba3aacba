import QtQuick
import QuorvaneDesignSystem

// A page's mark in the page indicator; it springs wide when its page is
// current.
Rectangle {
    id: capsule

    property bool active: false
    property color accent: Theme.colors.accent

    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    width: active ? 18 : 6
    height: 6
    radius: 3
    color: active ? accent : Theme.colors.adaptiveOverlay(0.2, 0.2)

    Behavior on width {
        enabled: !Motion.reduceMotion
        SnappySpring {}
    }
    Behavior on color {
        enabled: !Motion.reduceMotion
        ColorAnimation { duration: Motion.duration(250) }
    }
}
