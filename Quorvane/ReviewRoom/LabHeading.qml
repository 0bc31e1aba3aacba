import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem

// A lab card's heading: its icon, title and detail.
RowLayout {
    id: heading

    property string symbolName
    property string tint: "info"
    property string title
    property string detail

    spacing: 12

    RoundIcon {
        Layout.alignment: Qt.AlignTop
        symbolName: heading.symbolName
        tint: heading.tint
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 3
        Text {
            Layout.fillWidth: true
            text: heading.title
            textFormat: Text.PlainText
            font.family: Theme.fonts.subheadline.family
            font.pixelSize: Theme.fonts.subheadline.pixelSize
            font.weight: Font.DemiBold
            color: Theme.colors.primaryText
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: heading.detail
            textFormat: Text.PlainText
            font: Theme.fonts.caption
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }
}
