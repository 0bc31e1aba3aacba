import QtQuick
import QuorvaneDesignSystem

// The snappy spring: its settling time and step response as an easing
// curve; no time at all under Reduce Motion.
PropertyAnimation {
    duration: Motion.snappy.duration
    easing.type: Easing.BezierSpline
    easing.bezierCurve: Motion.snappy.curve
}
