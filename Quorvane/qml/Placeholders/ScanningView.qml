import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The card shown while a scan runs. (Placeholder: the main-window views
// give it the progress ring, the phases and the log.)
GlassCard {
    id: card

    property string fileName
    signal cancel()

    style: "liquid"

    RowLayout {
        width: parent.width
        spacing: Theme.spacing.lg
        BusyIndicator {
            // The spinner is drawn in the palette's dark colour.
            palette.dark: Theme.colors.secondaryText
            running: card.visible
            implicitWidth: 32
            implicitHeight: 32
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: Strings.text("Scanning...")
                textFormat: Text.PlainText
                font: Theme.fonts.headline
                color: Theme.colors.primaryText
            }
            Text {
                Layout.fillWidth: true
                text: card.fileName
                textFormat: Text.PlainText
                font: Theme.fonts.subheadline
                color: Theme.colors.secondaryText
                elide: Text.ElideMiddle
            }
        }
        SecondaryButton {
            objectName: "cancelScan"
            Layout.fillWidth: false
            Layout.preferredWidth: implicitWidth
            size: "small"
            title: Strings.text("Cancel")
            onClicked: card.cancel()
        }
    }
}
