import QtQuick
import QuorvaneDesignSystem

// A small neutral capsule label: size "small", "medium" or "large".
Rectangle {
    id: chip

    property string text
    property string size: "medium"

    readonly property chipMetrics metrics: Theme.chipMetrics(size)
    // The text style of the size (caption2, caption or footnote), following
    // the theme's fonts.
    readonly property font baseFont: chip.metrics.textStyle === "caption2" ? Theme.fonts.caption2
                                     : chip.metrics.textStyle === "footnote" ? Theme.fonts.footnote
                                     : Theme.fonts.caption

    implicitWidth: label.implicitWidth + 2 * chip.metrics.horizontalPadding
    implicitHeight: label.implicitHeight + 2 * chip.metrics.verticalPadding
    radius: height / 2
    color: Theme.materialFill(Theme.scheme, "regular")
    border.color: Qt.rgba(Theme.colors.primaryText.r, Theme.colors.primaryText.g, Theme.colors.primaryText.b,
                          Theme.colors.primaryText.a * 0.1)
    border.width: 1

    Accessible.role: Accessible.StaticText
    Accessible.name: chip.text

    Text {
        id: label
        objectName: "chipText"
        anchors.centerIn: parent
        text: chip.text
        textFormat: Text.PlainText
        color: Theme.colors.primaryText
        font.family: chip.baseFont.family
        font.pixelSize: chip.baseFont.pixelSize
        font.weight: Font.Medium
    }
}
