import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem

// One group of a settings form: an optional header above a card that holds
// the rows, and an optional footer below it. Rows are the section's
// children; each draws its own separator.
ColumnLayout {
    id: section

    property string header
    property string footer
    default property alias rows: body.data

    Layout.fillWidth: true
    spacing: 6

    Text {
        objectName: "sectionHeader"
        Layout.fillWidth: true
        Layout.leftMargin: 4
        visible: section.header.length > 0
        text: section.header
        textFormat: Text.PlainText
        font.family: Theme.fonts.subheadline.family
        font.pixelSize: Theme.fonts.subheadline.pixelSize
        font.weight: Font.DemiBold
        color: Theme.colors.secondaryText
        elide: Text.ElideRight
    }

    GlassCard {
        objectName: "sectionCard"
        Layout.fillWidth: true
        style: "liquid"
        material: "thin"
        cornerRadius: 10
        contentPadding: 0
        padding: 0

        ColumnLayout {
            id: body
            width: parent.width
            spacing: 0
        }
    }

    Text {
        objectName: "sectionFooter"
        Layout.fillWidth: true
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        visible: section.footer.length > 0
        text: section.footer
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.fonts.caption
        color: Theme.colors.secondaryText
        lineHeight: 1.15
    }
}
