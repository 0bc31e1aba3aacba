import QtQuick
import QuorvaneDesignSystem

// The standard spring: its settling time, and an easing that rises and
// overshoots as it does; no time at all under Reduce Motion.
PropertyAnimation {
    duration: Motion.standard.duration
    easing.type: Easing.OutBack
    easing.overshoot: Motion.standard.overshoot
}
