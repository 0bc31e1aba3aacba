import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The Review Room. (Placeholder: the review room views give it its
// recommended action, workspace tabs, gates and exports; until then the
// digest's summary and its six gates.)
ColumnLayout {
    id: panel

    property ResultsScreenModel screen
    readonly property var review: screen ? screen.review : ({})

    spacing: Theme.spacing.md

    ReviewContextStatusBanner {
        Layout.fillWidth: true
        screenState: panel.screen.state
    }
    RowLayout {
        spacing: 8
        SymbolIcon {
            symbolName: "checklist"
            color: Theme.colors.info
            size: Theme.fonts.headline.pixelSize + 4
        }
        Text {
            text: Strings.text("Review Room")
            textFormat: Text.PlainText
            font: Theme.fonts.headline
            color: Theme.colors.primaryText
        }
    }
    Text {
        Layout.fillWidth: true
        visible: text.length > 0
        text: panel.review.executiveSummary ?? ""
        textFormat: Text.PlainText
        font: Theme.fonts.subheadline
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    FlowLayout {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: panel.review.gates ?? []
            delegate: StatusBadge {
                required property var modelData
                text: modelData.title + " · " + modelData.statusWord
                status: modelData.status === "block" ? "error"
                      : modelData.status === "risk" ? "warning"
                      : modelData.status === "pass" ? "success" : "info"
            }
        }
    }
}
