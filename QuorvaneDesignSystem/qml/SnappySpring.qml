import QtQuick
import QuorvaneDesignSystem

// The snappy spring: its settling time, and an easing that rises and
// overshoots as it does; no time at all under Reduce Motion.
PropertyAnimation {
    duration: Motion.snappy.duration
    easing.type: Easing.OutBack
    easing.overshoot: Motion.snappy.overshoot
}
