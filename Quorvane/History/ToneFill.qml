import QtQuick
import QuorvaneDesignSystem

// A rounded fill in a colour token at one opacity in the dark scheme and
// another in the light one, with an optional inner border.
Rectangle {
    property string tone: "accent"
    property real darkOpacity: 0.12
    property real lightOpacity: 0.07
    property real borderOpacity: 0

    readonly property color toneColor: Theme.colors[tone]

    color: Qt.rgba(toneColor.r, toneColor.g, toneColor.b, Theme.dark ? darkOpacity : lightOpacity)
    border.width: borderOpacity > 0 ? 1 : 0
    border.color: Qt.rgba(toneColor.r, toneColor.g, toneColor.b, borderOpacity)
}
