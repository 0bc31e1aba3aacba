import QtQuick
import QuorvaneDesignSystem

// A small upper-case label over a list: caption 2, bold, tracked.
StyledText {
    property string label

    text: label.toLocaleUpperCase()
    textStyle: "caption2"
    weight: Font.Bold
    font.letterSpacing: 0.8
}
