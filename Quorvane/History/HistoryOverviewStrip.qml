pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.History

// The latest build summed up: its decision, name and score change, the
// added and resolved issue counts against the scan before, the number of
// scans, and "Compare latest" when both newest scans keep a result. Laid
// out in one row when it fits, else stacked.
GlassCard {
    id: strip

    property historyOverview overview
    property historyTexts texts
    // The three tiles, a list model.
    property var tiles: null
    property bool canCompare: false

    signal compareClicked()

    readonly property bool fitsOneRow: availableWidth >= summary.minimumWidth + 16 + preview.implicitWidth
                                       + (canCompare ? 16 + compareButton.implicitWidth : 0)

    objectName: "history-overview-strip"
    style: "liquid"
    material: "ultraThin"
    cornerRadius: 24
    contentPadding: 12

    Accessible.role: Accessible.Grouping
    Accessible.name: texts.latestBuild + ", " + overview.appName

    GridLayout {
        anchors.fill: parent
        columns: strip.fitsOneRow ? 3 : 1
        columnSpacing: 16
        rowSpacing: 12

        RowLayout {
            id: summary
            readonly property real minimumWidth: 220
            Layout.fillWidth: true
            Layout.minimumWidth: strip.fitsOneRow ? minimumWidth : 0
            spacing: 12

            SymbolIcon {
                objectName: "overviewDecisionSymbol"
                Layout.preferredWidth: 28
                symbolName: strip.overview.symbol
                color: Theme.colors[strip.overview.tone || "primaryText"]
                size: 24
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                HistoryText {
                    Layout.fillWidth: true
                    text: strip.texts.latestBuild
                    textStyle: "caption"
                    weight: Font.DemiBold
                    tone: "secondaryText"
                }
                HistoryText {
                    objectName: "overviewAppName"
                    Layout.fillWidth: true
                    text: strip.overview.appName
                    textStyle: "subheadline"
                    weight: Font.DemiBold
                }
                HistoryText {
                    objectName: "overviewDelta"
                    Layout.fillWidth: true
                    visible: strip.overview.hasDelta
                    text: strip.overview.deltaText
                    textStyle: "caption"
                    weight: Font.DemiBold
                    tone: strip.overview.deltaTone || "successText"
                }
            }
        }

        RowLayout {
            id: preview
            objectName: "overviewPreview"
            spacing: 8

            Repeater {
                model: strip.tiles
                delegate: ToneFill {
                    id: tile
                    required property string label
                    required property string value
                    required tone
                    required property int index
                    objectName: "previewTile" + index
                    radius: 12
                    darkOpacity: 0.12
                    lightOpacity: 0.07
                    implicitWidth: Math.max(tileValue.implicitWidth, tileLabel.implicitWidth) + 24
                    implicitHeight: tileColumn.implicitHeight + 16

                    Column {
                        id: tileColumn
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        HistoryText {
                            id: tileValue
                            text: tile.value
                            textStyle: "title3"
                            weight: Font.Bold
                            tone: tile.tone
                            elide: Text.ElideNone
                        }
                        HistoryText {
                            id: tileLabel
                            text: tile.label
                            textStyle: "caption2"
                            tone: "secondaryText"
                            elide: Text.ElideNone
                        }
                    }
                }
            }
        }

        SecondaryButton {
            id: compareButton
            objectName: "history-compare-latest-strip-button"
            visible: strip.canCompare
            Layout.fillWidth: !strip.fitsOneRow
            Layout.preferredWidth: implicitWidth
            title: strip.texts.compareLatest
            symbolName: "arrow.left.arrow.right"
            onClicked: strip.compareClicked()
        }
    }
}
