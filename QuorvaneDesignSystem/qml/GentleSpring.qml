import QtQuick
import QuorvaneDesignSystem

// The gentle spring: its settling time and step response as an easing
// curve; no time at all under Reduce Motion.
PropertyAnimation {
    duration: Motion.gentle.duration
    easing.type: Easing.BezierSpline
    easing.bezierCurve: Motion.gentle.curve
}
