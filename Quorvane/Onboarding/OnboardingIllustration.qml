import QtQuick
import QuorvaneDesignSystem

// One page's illustration in the header band: visible while its page is
// current, growing from 0.94 as it fades in.
Item {
    id: illustration

    property int index
    property int page
    readonly property bool current: page === index

    objectName: "onboardingIllustration" + index
    opacity: current ? 1 : 0
    scale: current ? 1 : 0.94
    enabled: current
    visible: opacity > 0

    Behavior on opacity {
        enabled: !Motion.reduceMotion
        NumberAnimation { duration: Motion.duration(250); easing.type: Easing.InOutQuad }
    }
    Behavior on scale {
        enabled: !Motion.reduceMotion
        NumberAnimation { duration: Motion.duration(250); easing.type: Easing.InOutQuad }
    }
}
