import QtQuick
import QuorvaneDesignSystem

// The standard spring: its settling time and step response as an easing
// curve; no time at all under Reduce Motion.
PropertyAnimation {
    duration: Motion.standard.duration
    easing.type: Easing.BezierSpline
    easing.bezierCurve: Motion.standard.curve
}
