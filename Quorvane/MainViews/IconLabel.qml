import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem

// A symbol and a one-line text in one tint (caption, semibold), with an
// optional tooltip.
RowLayout {
    id: label

    property string symbolName
    property string text
    property color tint: Theme.colors.secondaryText
    property string tooltip
    property font font: Theme.fonts.caption

    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    SymbolIcon {
        Layout.alignment: Qt.AlignVCenter
        symbolName: label.symbolName
        color: label.tint
        size: Math.round(label.font.pixelSize * 1.2)
    }
    Text {
        objectName: "iconLabelText"
        Layout.alignment: Qt.AlignVCenter
        text: label.text
        textFormat: Text.PlainText
        font.family: label.font.family
        font.pixelSize: label.font.pixelSize
        font.weight: Font.DemiBold
        color: label.tint
        maximumLineCount: 1
    }

    HoverHandler {
        id: hover
    }
    PlainToolTip {
        shown: hover.hovered
        text: label.tooltip
    }
}
