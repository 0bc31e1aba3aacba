import QtQuick
import QuorvaneDesignSystem

// A text of the results screen: plain text (never markup) in one of the
// theme's text styles, at an optional weight.
Text {
    property string textStyle: "body"
    // Font.Normal … Font.Black; -1 keeps the style's own weight.
    property int weight: -1
    property bool monospaced: false
    readonly property font baseFont: Theme.fonts[textStyle]

    font.family: monospaced ? "DejaVu Sans Mono" : baseFont.family
    font.pixelSize: baseFont.pixelSize
    font.weight: weight >= 0 ? weight : baseFont.weight
    textFormat: Text.PlainText
    color: Theme.colors.primaryText
}
