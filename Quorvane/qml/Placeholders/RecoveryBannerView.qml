import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The offer to scan again a file whose scan was interrupted or cancelled.
// (Placeholder: the main-window views give it its final look.)
GlassCard {
    id: banner

    property string fileName
    signal resume()
    signal dismiss()

    style: "document"

    RowLayout {
        width: parent.width
        spacing: Theme.spacing.md
        SymbolIcon {
            symbolName: "arrow.counterclockwise"
            color: Theme.colors.info
            size: 18
        }
        Text {
            Layout.fillWidth: true
            text: banner.fileName
            textFormat: Text.PlainText
            font: Theme.fonts.subheadline
            color: Theme.colors.primaryText
            elide: Text.ElideMiddle
        }
        SecondaryButton {
            Layout.fillWidth: false
            Layout.preferredWidth: implicitWidth
            size: "small"
            title: Strings.text("Rescan")
            onClicked: banner.resume()
        }
        ToolButton {
            implicitWidth: 26
            implicitHeight: 26
            Accessible.name: Strings.text("Dismiss")
            onClicked: banner.dismiss()
            contentItem: SymbolIcon {
                symbolName: "xmark"
                color: Theme.colors.secondaryText
                size: 12
            }
            background: null
        }
    }
}
