import QtQuick
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.ReviewRoom

// A symbol on a tinted circle, hidden from accessibility.
Rectangle {
    id: icon

    property string symbolName
    // The tone's name (see Tones), or the tone itself.
    property string tint: "info"
    property real diameter: 30
    property real symbolSize: Theme.fonts.subheadline.pixelSize
    property real fillDark: 0.18
    property real fillLight: 0.1
    property color tone: Tones.tone(tint.length > 0 ? tint : "info")

    implicitWidth: diameter
    implicitHeight: diameter
    radius: diameter / 2
    color: Qt.rgba(tone.r, tone.g, tone.b, Theme.dark ? fillDark : fillLight)
    Accessible.ignored: true

    SymbolIcon {
        anchors.centerIn: parent
        symbolName: icon.symbolName
        color: icon.tone
        size: icon.symbolSize
    }
}
