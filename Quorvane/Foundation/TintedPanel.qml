import QtQuick
import QuorvaneDesignSystem

// A rounded panel filled with a tint and edged inside with it, each at a
// dark and a light opacity.
Rectangle {
    property color tint: Theme.colors.primaryText
    property real fillDark: 0.07
    property real fillLight: 0.04
    property real strokeDark: 0
    property real strokeLight: 0
    // The edge's own colour, when it is not the tint.
    property color edge: tint
    property bool edgeFromOverlay: false

    radius: 12
    color: Tones.alpha(tint, Theme.dark ? fillDark : fillLight)
    border.width: (Theme.dark ? strokeDark : strokeLight) > 0 ? 1 : 0
    border.color: edgeFromOverlay ? Tones.overlay(strokeDark, strokeLight)
                                  : Tones.alpha(edge, Theme.dark ? strokeDark : strokeLight)
}
