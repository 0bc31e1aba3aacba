import QtQuick
import QuorvaneDesignSystem

// A text in one of the theme's text styles: plain text (never markup: what
// it shows may come from a scanned build), at an optional weight,
// optionally monospaced.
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
