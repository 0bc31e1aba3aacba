pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Results
import Quorvane.Foundation

// One category of the deep checks: its symbol and title with the status
// pill (FAIL, REVIEW, NOTICE or PASS), then every finding of it.
Rectangle {
    id: block

    required property deepCheckGroup section
    required property ResultsScreenModel screen
    readonly property color statusColor: Tones.tone(section.statusTone)

    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: Tones.alpha(Theme.colors.primaryText, Theme.dark ? 0.07 : 0.035)
    border.width: 1
    border.color: Tones.overlay(0.12, 0.084)

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Rectangle {
                implicitWidth: 22
                implicitHeight: 22
                radius: 11
                color: Tones.alpha(block.statusColor, 0.15)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbolName: block.section.symbol
                    color: block.statusColor
                    size: 13
                }
            }
            StyledText {
                Layout.fillWidth: true
                text: block.section.title
                textStyle: "subheadline"
                weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Rectangle {
                objectName: "categoryPill"
                implicitWidth: pillRow.implicitWidth + 16
                implicitHeight: pillRow.implicitHeight + 6
                radius: height / 2
                color: Tones.alpha(block.statusColor, 0.12)
                Accessible.role: Accessible.StaticText
                Accessible.name: block.section.pillText
                RowLayout {
                    id: pillRow
                    anchors.centerIn: parent
                    spacing: 4
                    SymbolIcon {
                        symbolName: block.section.pillSymbol
                        color: block.statusColor
                        size: Theme.fonts.caption.pixelSize + 2
                    }
                    StyledText {
                        objectName: "categoryPillText"
                        text: block.section.pillText
                        textStyle: "caption2"
                        weight: Font.DemiBold
                        color: block.statusColor
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 2
            visible: block.section.findings.length > 0
            spacing: 4
            Repeater {
                model: block.section.findings
                delegate: DeepFindingRow {
                    required property deepCheckFinding modelData
                    Layout.fillWidth: true
                    finding: modelData
                    screen: block.screen
                }
            }
        }
    }
}
