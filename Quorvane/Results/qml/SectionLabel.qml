import QtQuick
import QuorvaneDesignSystem
import Quorvane

// A small upper-case label over a list: caption 2, bold, tracked.
ResultsText {
    property string label

    text: label.toLocaleUpperCase()
    textStyle: "caption2"
    weight: Font.Bold
    font.letterSpacing: 0.8
}
