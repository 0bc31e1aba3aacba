import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The history screen. (Placeholder: the history views replace it; the
// window model answers its actions: historySelectAt(), historyRescanAt(),
// historyClear(), historyClose(), historyStartScan().)
Rectangle {
    id: history
    objectName: "historyScreen"

    required property MainWindowModel model

    color: Theme.colors.windowBackground

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing.xl
        spacing: Theme.spacing.md

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: Strings.text("Scan History")
                textFormat: Text.PlainText
                font: Theme.fonts.title2
                color: Theme.colors.primaryText
                Accessible.role: Accessible.Heading
            }
            SecondaryButton {
                Layout.fillWidth: false
                Layout.preferredWidth: implicitWidth
                size: "small"
                title: Strings.text("Clear History")
                enabled: history.model.scan.hasHistory
                onClicked: history.model.scan.clearHistory()
            }
            SecondaryButton {
                objectName: "historyClose"
                Layout.fillWidth: false
                Layout.preferredWidth: implicitWidth
                size: "small"
                title: Strings.text("Close")
                onClicked: history.model.historyClose()
            }
        }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 2
            model: history.model.historyRows
            delegate: SidebarHistoryRow {
                required property var modelData
                required property int index
                width: ListView.view.width
                name: modelData.name
                decision: modelData.decision
                score: modelData.score
                age: modelData.age
                // The file's ids stay in scope inside its components (qmllint cannot tell).
                onClicked: history.model.historySelectAt(index) // qmllint disable unqualified
            }
        }
    }
}
