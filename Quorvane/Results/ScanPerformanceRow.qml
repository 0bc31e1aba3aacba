import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Results
import Quorvane.Foundation

// One slow phase: its duration, symbol, title and percent, and a bar
// scaled against the slowest phase.
ColumnLayout {
    id: row
    objectName: "performanceRow"

    required property string phase
    required property string symbol
    required property real duration
    required property string durationText
    required property string percentText
    required property real maxDuration
    required property ResultsScreenModel screen

    spacing: 4

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        StyledText {
            objectName: "durationText"
            Layout.preferredWidth: 58
            text: row.durationText
            textStyle: "caption"
            weight: Font.DemiBold
            monospaced: true
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon {
                symbolName: row.symbol
                color: Theme.colors.blue
                size: Theme.fonts.caption.pixelSize + 3
            }
            StyledText {
                objectName: "phaseTitle"
                Layout.fillWidth: true
                text: row.phase
                textStyle: "caption"
                elide: Text.ElideRight
            }
            StyledText {
                Layout.leftMargin: 8
                text: row.percentText
                textStyle: "caption2"
                weight: Font.DemiBold
                monospaced: true
                color: Theme.colors.secondaryText
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Item {
            Layout.preferredWidth: 58
            Layout.preferredHeight: 1
        }
        Rectangle {
            id: track
            Layout.fillWidth: true
            Layout.preferredHeight: 5
            radius: height / 2
            color: Tones.overlay(0.15, 0.105)
            Rectangle {
                objectName: "durationBar"
                height: parent.height
                radius: height / 2
                width: Math.min(track.width, row.screen.durationBarWidth(track.width, row.duration, row.maxDuration))
                color: Tones.alpha(Theme.colors.blue, Theme.dark ? 0.78 : 0.68)
            }
        }
    }
}
