pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// A small coloured capsule: an optional symbol and a text in the colour,
// on the colour at a low opacity.
Rectangle {
    id: badge

    property string symbolName
    property string text
    property color tint: Theme.colors.accent
    property string textStyle: "caption2"
    property int weight: Font.DemiBold
    property real horizontalPadding: 8
    property real verticalPadding: 2
    property real fillOpacity: 0.12

    implicitWidth: row.implicitWidth + 2 * horizontalPadding
    implicitHeight: row.implicitHeight + 2 * verticalPadding
    radius: height / 2
    color: Tones.alpha(tint, fillOpacity)
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 4
        SymbolIcon {
            visible: badge.symbolName.length > 0
            symbolName: badge.symbolName
            color: badge.tint
            size: Theme.fonts[badge.textStyle].pixelSize + 1
        }
        StyledText {
            text: badge.text
            textStyle: badge.textStyle
            weight: badge.weight
            color: badge.tint
        }
    }
}
