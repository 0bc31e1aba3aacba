import QtQuick
import QuorvaneDesignSystem

// A line of the history views: always plain text (names and lines come from
// scanned builds and a hand-editable file), in a type style of the theme,
// a weight and a colour token (tone) or a colour of its own. Text in the
// success, warning or error colour takes the theme's text variant of it,
// which keeps its contrast on light and tinted backgrounds.
Text {
    property string textStyle: "body"
    property string tone: "primaryText"
    property int weight: Font.Normal
    readonly property font baseFont: Theme.fonts[textStyle]
    readonly property string textTone: tone === "success" || tone === "warning" || tone === "error" ? tone + "Text"
                                                                                                     : tone

    textFormat: Text.PlainText
    color: Theme.colors[textTone]
    font.family: baseFont.family
    font.pixelSize: baseFont.pixelSize
    font.weight: weight
    elide: Text.ElideRight
    maximumLineCount: 1
}
