import QtQuick
import QuorvaneDesignSystem

// The gentle spring: its settling time, and an easing that rises and
// overshoots as it does; no time at all under Reduce Motion.
PropertyAnimation {
    duration: Motion.gentle.duration
    easing.type: Easing.OutBack
    easing.overshoot: Motion.gentle.overshoot
}
