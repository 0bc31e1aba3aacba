import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// One titled card of the gallery.
GlassCard {
    id: section

    property string title
    default property alias body: bodyColumn.data

    Layout.fillWidth: true
    // Equal preferred widths share a row's width evenly.
    Layout.preferredWidth: 100
    Layout.alignment: Qt.AlignTop
    cornerRadius: Theme.radius.xl
    contentPadding: Theme.spacing.lg

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing.md

        Text {
            text: section.title
            font: Theme.fonts.headline
            color: Theme.colors.primaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        ColumnLayout {
            id: bodyColumn
            Layout.fillWidth: true
            spacing: Theme.spacing.sm
        }
    }
}
