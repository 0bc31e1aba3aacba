import QtQuick
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.ReviewRoom

// A small capsule label in one colour of the theme (a Theme.colors name).
Rectangle {
    id: pill

    property string text
    property string tint: "info"
    property string symbolName
    readonly property color tone: Tones.tone(tint.length > 0 ? tint : "info")
    // The words on the pill's own wash, which may lie on a tinted card:
    // with room to spare.
    readonly property color ink: Theme.colors.legible(tone, color, 5.2)

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 6
    radius: height / 2
    color: Qt.rgba(tone.r, tone.g, tone.b, Theme.dark ? 0.16 : 0.1)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 3
        SymbolIcon {
            visible: pill.symbolName.length > 0
            anchors.verticalCenter: parent.verticalCenter
            symbolName: pill.symbolName
            color: pill.ink
            size: Theme.fonts.caption2.pixelSize
        }
        Text {
            text: pill.text
            textFormat: Text.PlainText
            font: Theme.fonts.caption2Semibold
            color: pill.ink
            maximumLineCount: 1
        }
    }
}
