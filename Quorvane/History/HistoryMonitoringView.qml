pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem
import Quorvane.History

// The monitoring tab: the readiness score of the last 30 days in six
// tiles, a trend chart and the recent movements between scans, with the
// monitoring report's export.
Flickable {
    id: monitoring

    property HistoryMonitoringModel model
    // The empty texts while there is no model.
    readonly property monitoringTexts texts: model ? model.texts : blankTexts.texts

    QtObject {
        id: blankTexts
        property monitoringTexts texts
    }

    objectName: "history-monitoring-view"
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    contentWidth: width
    contentHeight: cards.implicitHeight
    T.ScrollBar.vertical: HistoryScrollBar {}

    ColumnLayout {
        id: cards
        width: monitoring.width - 24
        spacing: 12

        // Overview: the header and the six tiles.
        GlassCard {
            objectName: "monitoringOverviewCard"
            Layout.fillWidth: true
            style: "liquid"
            material: "ultraThin"
            cornerRadius: 24
            contentPadding: 24

            ColumnLayout {
                id: overview
                anchors.fill: parent
                spacing: 16

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        HistoryText {
                            Layout.fillWidth: true
                            text: monitoring.texts.title
                            textStyle: "title3"
                            weight: Font.Bold
                        }
                        HistoryText {
                            Layout.fillWidth: true
                            text: monitoring.texts.subtitle
                            textStyle: "caption"
                            tone: "secondaryText"
                        }
                    }
                    SecondaryButton {
                        objectName: "history-monitoring-export-button"
                        Layout.fillWidth: false
                        Layout.preferredWidth: implicitWidth
                        title: monitoring.texts.exportPDF
                        symbolName: "doc.richtext"
                        onClicked: monitoring.model.exportPDF()
                    }
                }

                // One row of six when it fits, else a grid of columns of at
                // least 128 points: three or two columns, so that the rows
                // stay full and no tile stands alone in a row of its own.
                // Decided from the card's width (which the grid's own layout
                // never changes), so the card settles in one pass.
                GridLayout {
                    id: tileGrid
                    objectName: "monitoringTiles"
                    readonly property real rowWidth: 6 * 128 + 5 * 12
                    readonly property bool oneRow: overview.width >= rowWidth
                    readonly property int fitting: Math.floor((overview.width + 8) / (128 + 8))
                    Layout.fillWidth: true
                    columns: oneRow ? 6 : fitting >= 3 ? 3 : fitting >= 2 ? 2 : 1
                    columnSpacing: oneRow ? 12 : 8
                    rowSpacing: 8

                    Repeater {
                        model: monitoring.model ? monitoring.model.tiles : null
                        delegate: ToneFill {
                            id: tile
                            required property string title
                            required property string symbol
                            required tone
                            required property string value
                            required property int index
                            objectName: "monitoringTile" + index
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.minimumWidth: 0
                            implicitHeight: tileColumn.implicitHeight + 16
                            radius: 12
                            darkOpacity: 0.12
                            lightOpacity: 0.07
                            borderOpacity: Theme.dark ? 0.26 : 0.16

                            ColumnLayout {
                                id: tileColumn
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.leftMargin: 12
                                anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    SymbolIcon {
                                        objectName: "monitoringTileSymbol"
                                        symbolName: tile.symbol
                                        color: tile.toneColor
                                        size: Theme.fonts.caption.pixelSize
                                    }
                                    HistoryText {
                                        Layout.fillWidth: true
                                        text: tile.title
                                        textStyle: "caption2"
                                        weight: Font.DemiBold
                                        tone: "secondaryText"
                                    }
                                }
                                HistoryText {
                                    Layout.fillWidth: true
                                    text: tile.value
                                    textStyle: "title3"
                                    weight: Font.Bold
                                    tone: tile.tone
                                }
                            }
                        }
                    }
                }
            }
        }

        // The trend card.
        GlassCard {
            objectName: "monitoringTrendCard"
            Layout.fillWidth: true
            style: "liquid"
            material: "ultraThin"
            cornerRadius: 24
            contentPadding: 24

            ColumnLayout {
                anchors.fill: parent
                spacing: 12
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    SymbolIcon {
                        symbolName: "chart.line.uptrend.xyaxis"
                        color: Theme.colors.primaryText
                        size: Theme.fonts.subheadline.pixelSize
                    }
                    HistoryText {
                        Layout.fillWidth: true
                        text: monitoring.texts.trendOverview
                        textStyle: "subheadline"
                        weight: Font.DemiBold
                    }
                    HistoryText {
                        objectName: "monitoringDeltaText"
                        text: monitoring.model ? monitoring.model.deltaText : ""
                        textStyle: "caption"
                        weight: Font.DemiBold
                        tone: monitoring.model ? monitoring.model.deltaTone : "successText"
                        elide: Text.ElideNone
                    }
                }
                TrendChartView {
                    objectName: "monitoringChart"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 160
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    values: monitoring.model ? monitoring.model.chartValues : []
                    lineColor: Theme.colors.accent
                    maxTitle: monitoring.texts.max
                    minTitle: monitoring.texts.min
                }
            }
        }

        // The recent movement.
        GlassCard {
            objectName: "monitoringMovementCard"
            Layout.fillWidth: true
            style: "liquid"
            material: "ultraThin"
            cornerRadius: 24
            contentPadding: 24

            ColumnLayout {
                anchors.fill: parent
                spacing: 12
                HistoryText {
                    Layout.fillWidth: true
                    text: monitoring.texts.recentMovement
                    textStyle: "subheadline"
                    weight: Font.DemiBold
                }
                HistoryText {
                    objectName: "monitoringNoMovement"
                    visible: movementRepeater.count === 0
                    text: monitoring.texts.none
                    textStyle: "caption"
                    tone: "secondaryText"
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Repeater {
                        id: movementRepeater
                        model: monitoring.model ? monitoring.model.movement : null
                        delegate: Rectangle {
                            id: row
                            required property string name
                            required property string dateText
                            required property int score
                            required property string scoreTone
                            required property bool hasDelta
                            required property string deltaText
                            required property string deltaTone
                            required property int index
                            readonly property color deltaColor: Theme.colors[deltaTone]
                            objectName: "movementRow" + index
                            Layout.fillWidth: true
                            implicitHeight: rowLayout.implicitHeight + 8
                            radius: 8
                            color: Theme.colors.adaptiveOverlay(0.05, 0.025)

                            RowLayout {
                                id: rowLayout
                                anchors.fill: parent
                                anchors.leftMargin: 8
                                anchors.rightMargin: 8
                                spacing: 12
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    HistoryText {
                                        Layout.fillWidth: true
                                        text: row.name
                                        textStyle: "caption"
                                        weight: Font.DemiBold
                                    }
                                    HistoryText {
                                        Layout.fillWidth: true
                                        text: row.dateText
                                        textStyle: "caption2"
                                        tone: "secondaryText"
                                    }
                                }
                                HistoryText {
                                    objectName: "movementScore"
                                    Layout.leftMargin: 8
                                    text: String(row.score)
                                    textStyle: "caption"
                                    weight: Font.Bold
                                    tone: row.scoreTone
                                    elide: Text.ElideNone
                                }
                                Rectangle {
                                    objectName: "movementDeltaBadge"
                                    visible: row.hasDelta
                                    implicitWidth: Math.max(28, deltaLabel.implicitWidth + 12)
                                    implicitHeight: deltaLabel.implicitHeight + 6
                                    radius: height / 2
                                    color: Qt.rgba(row.deltaColor.r, row.deltaColor.g, row.deltaColor.b,
                                                   Theme.dark ? 0.18 : 0.10)
                                    HistoryText {
                                        id: deltaLabel
                                        anchors.centerIn: parent
                                        text: row.deltaText
                                        textStyle: "caption2"
                                        weight: Font.Bold
                                        tone: row.deltaTone
                                        elide: Text.ElideNone
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    AlertDialog {
        id: errorAlert
        objectName: "monitoringExportErrorAlert"
        partName: "monitoringExportErrorAlert"
        parent: T.Overlay.overlay
        title: monitoring.texts.errorTitle
        message: monitoring.model ? monitoring.model.exportError : ""
        acceptTitle: monitoring.texts.ok
        onClosed: if (monitoring.model) monitoring.model.dismissExportError()
    }

    Connections {
        target: monitoring.model
        function onExportErrorChanged() {
            if (monitoring.model.hasExportError)
                errorAlert.open()
        }
    }
}
