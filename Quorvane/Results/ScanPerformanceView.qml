pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Results

// "Scan Performance": the five slowest phases of the scan just run, with
// proportional bars.
GlassCard {
    id: card
    objectName: "scan-performance-card"

    required property ResultsScreenModel screen
    readonly property real maxDuration: screen.performanceMaxDuration

    style: "document"

    ColumnLayout {
        width: parent.width
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 1
                symbolName: "speedometer"
                color: Theme.colors.blue
                size: Theme.fonts.headline.pixelSize + 3
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                StyledText {
                    text: qsTr("Scan Performance")
                    textStyle: "headline"
                }
                StyledText {
                    Layout.fillWidth: true
                    text: qsTr("Slowest local phases from this run.")
                    textStyle: "caption"
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }
        }

        ColumnLayout {
            objectName: "performanceRows"
            Layout.fillWidth: true
            visible: card.screen.performanceRows.count > 0
            spacing: 12
            Repeater {
                model: card.screen.performanceRows
                delegate: ScanPerformanceRow {
                    Layout.fillWidth: true
                    maxDuration: card.maxDuration
                    screen: card.screen
                }
            }
            StyledText {
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: qsTr("Use this to tell whether time is spent reading binaries, validating release checks, or generating the final report.")
                textStyle: "caption"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
        StyledText {
            objectName: "noTimingData"
            Layout.fillWidth: true
            visible: card.screen.performanceRows.count === 0
            text: qsTr("Timing data is only available for scans run in this session.")
            textStyle: "subheadline"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }
}
