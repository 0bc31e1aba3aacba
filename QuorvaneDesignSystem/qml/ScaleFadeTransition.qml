import QtQuick
import QuorvaneDesignSystem

// Opacity with a scale from `scale` (the subtle scale: 0.95, the plain
// scale fade: 0) to 1, or back when leaving. For a Popup's enter and exit,
// a Loader's or a state's transitions. Immediate under Reduce Motion.
Transition {
    id: transition

    property real scale: 0.95
    property bool entering: true

    ParallelAnimation {
        NumberAnimation {
            property: "opacity"
            from: transition.entering ? 0 : 1
            to: transition.entering ? 1 : 0
            duration: Motion.snappy.duration
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            property: "scale"
            from: transition.entering ? transition.scale : 1
            to: transition.entering ? 1 : transition.scale
            duration: Motion.snappy.duration
            easing.type: Easing.OutBack
            easing.overshoot: Motion.snappy.overshoot
        }
    }
}
