import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The plain card the placeholder sections share: a symbol and a title,
// then one line per item (or a single note).
GlassCard {
    id: card

    property string title
    property string symbolName
    property color tint: Theme.colors.info
    property var lines: []
    property string note

    style: "document"

    ColumnLayout {
        width: parent.width
        spacing: 8
        RowLayout {
            spacing: 8
            SymbolIcon {
                symbolName: card.symbolName
                color: card.tint
                size: Theme.fonts.headline.pixelSize + 4
            }
            Text {
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                font: Theme.fonts.headline
                color: Theme.colors.primaryText
                elide: Text.ElideRight
            }
        }
        Repeater {
            model: card.lines
            delegate: Text {
                required property string modelData
                Layout.fillWidth: true
                text: "•  " + modelData
                textFormat: Text.PlainText
                font: Theme.fonts.subheadline
                color: Theme.colors.primaryText
                wrapMode: Text.Wrap
            }
        }
        Text {
            Layout.fillWidth: true
            visible: card.note.length > 0
            text: card.note
            textFormat: Text.PlainText
            font: Theme.fonts.subheadline
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }
}
