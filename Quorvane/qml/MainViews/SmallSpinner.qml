import QtQuick
import QtQuick.Controls.Basic
import QuorvaneDesignSystem

// A small turning spinner in the scheme's secondary colour (still under
// Reduce Motion).
BusyIndicator {
    property real diameter: 14
    // The Basic style draws its dots in the palette's dark colour.
    palette.dark: Theme.colors.secondaryText
    running: visible && !Motion.reduceMotion
    implicitWidth: diameter
    implicitHeight: diameter
    padding: 0
    Accessible.ignored: true
}
