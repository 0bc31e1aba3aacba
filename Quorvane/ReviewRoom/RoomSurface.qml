import QtQuick
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.ReviewRoom

// The neutral card of the review room and the lab, or one tinted by a
// Theme.colors name with its fill and outline opacities (dark / light).
Rectangle {
    id: surface

    property string tint
    property real fillDark: 0.045
    property real fillLight: 0.028
    property real strokeDark: 0.10
    property real strokeLight: 0.075
    property bool outlined: true
    readonly property color tone: tint.length > 0 ? Tones.tone(tint)
                                                  : (Theme.dark ? "white" : "black")

    radius: 16
    color: Qt.rgba(tone.r, tone.g, tone.b, Theme.dark ? fillDark : fillLight)
    border.width: outlined ? 1 : 0
    border.color: Qt.rgba(tone.r, tone.g, tone.b, Theme.dark ? strokeDark : strokeLight)
}
