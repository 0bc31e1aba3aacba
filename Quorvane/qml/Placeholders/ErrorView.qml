import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The window's error text in a card, with a new scan and a dismiss action.
// (Placeholder: the main-window views classify the error and word it.)
GlassCard {
    id: card

    property string message
    signal newScan()
    signal dismiss()

    style: "document"

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing.md

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.md
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                symbolName: "exclamationmark.triangle.fill"
                color: Theme.colors.errorText
                size: 20
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    Layout.fillWidth: true
                    text: Strings.text("Something went wrong")
                    textFormat: Text.PlainText
                    font: Theme.fonts.headline
                    color: Theme.colors.primaryText
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "errorMessage"
                    Layout.fillWidth: true
                    text: card.message
                    textFormat: Text.PlainText
                    font: Theme.fonts.subheadline
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.spacing.sm
            SecondaryButton {
                objectName: "errorDismiss"
                Layout.fillWidth: false
                Layout.preferredWidth: implicitWidth
                size: "small"
                title: Strings.text("Dismiss")
                onClicked: card.dismiss()
            }
            PrimaryButton {
                objectName: "errorNewScan"
                Layout.fillWidth: false
                Layout.preferredWidth: implicitWidth
                size: "small"
                title: Strings.text("Scan Another File")
                onClicked: card.newScan()
            }
        }
    }
}
