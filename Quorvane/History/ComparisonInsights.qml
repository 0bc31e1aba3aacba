pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.History

// The insight cards of the comparison: in two columns side by side when the
// width allows, else in one.
GridLayout {
    id: insights

    property ComparisonSheetModel model
    property bool twoColumns: true
    // Empty records while there is no model.
    readonly property comparisonTexts texts: model ? model.texts : blank.texts
    readonly property comparisonPriority priority: model ? model.priority : blank.priority
    readonly property comparisonSummary summary: model ? model.summary : blank.summary
    readonly property comparisonBucketDetail detail: model ? model.detail : blank.detail

    QtObject {
        id: blank
        property comparisonTexts texts
        property comparisonPriority priority
        property comparisonSummary summary
        property comparisonBucketDetail detail
    }

    columns: twoColumns ? 2 : 1
    columnSpacing: 12
    // The width of one column of cards, from the insights' own width (the
    // two columns share it evenly): what fits in a card is decided from it,
    // never from a width the insights' layouts set while they run.
    readonly property real columnWidth: twoColumns ? (width - columnSpacing) / 2 : width
    // The buckets' column count follows that width once the layout pass is
    // over: changed while the cards' layout ran, it had that layout measure
    // items the buckets' grid had already let go.
    property int bucketColumns: 4
    function fitBucketColumns() {
        const columns = columnWidth >= 4 * 104 + 3 * 8 ? 4 : 2
        if (columns !== bucketColumns)
            bucketColumns = columns
    }
    onColumnWidthChanged: fitBucketsLater.restart()
    Component.onCompleted: fitBucketColumns()
    Timer {
        id: fitBucketsLater
        interval: 0
        onTriggered: insights.fitBucketColumns()
    }
    rowSpacing: 12

    component InsightCard: GlassCard {
        Layout.fillWidth: true
        style: "liquid"
        material: "ultraThin"
        cornerRadius: 24
        contentPadding: 24
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        spacing: 12

        // Priority delta.
        InsightCard {
            objectName: "comparisonPriorityCard"
            RowLayout {
                anchors.fill: parent
                spacing: 12
                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    symbolName: insights.priority.symbol
                    color: Theme.colors[insights.priority.tone || "secondaryText"]
                    size: 22
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    HistoryText {
                        Layout.fillWidth: true
                        text: insights.priority.heading
                        textStyle: "caption"
                        weight: Font.DemiBold
                        tone: "secondaryText"
                        font.letterSpacing: 0.5
                    }
                    HistoryText {
                        objectName: "priorityTitle"
                        Layout.fillWidth: true
                        text: insights.priority.title
                        textStyle: "subheadline"
                        weight: Font.DemiBold
                        tone: insights.priority.tone || "secondaryText"
                    }
                    HistoryText {
                        objectName: "priorityDetail"
                        Layout.fillWidth: true
                        text: insights.priority.detail
                        textStyle: "caption"
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                    }
                }
            }
        }

        // Readiness summary.
        InsightCard {
            objectName: "comparisonSummaryCard"
            ColumnLayout {
                anchors.fill: parent
                spacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    SymbolIcon {
                        objectName: "summarySymbol"
                        symbolName: insights.summary.symbol
                        color: Theme.colors[insights.summary.tone || "secondaryText"]
                        size: 22
                    }
                    HistoryText {
                        objectName: "summarySentence"
                        Layout.fillWidth: true
                        text: insights.summary.sentence
                        textStyle: "subheadline"
                        weight: Font.DemiBold
                        tone: insights.summary.tone || "secondaryText"
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                    }
                }
                Flow {
                    objectName: "summaryLabels"
                    Layout.fillWidth: true
                    spacing: 16
                    Repeater {
                        model: insights.model ? insights.model.summaryLabels : null
                        delegate: Row {
                            id: label
                            required property string text
                            required property string symbol
                            required property string tone
                            spacing: 4
                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                symbolName: label.symbol
                                color: Theme.colors[label.tone]
                                size: Theme.fonts.caption.pixelSize
                            }
                            HistoryText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: label.text
                                textStyle: "caption"
                                tone: label.tone
                                elide: Text.ElideNone
                            }
                        }
                    }
                }
            }
        }

        // Risk and compliance evolution.
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Repeater {
                model: insights.model ? insights.model.evolution : null
                delegate: InsightCard {
                    id: evolutionCard
                    required property string symbol
                    required property string tone
                    required property string title
                    required property string value
                    required property int index
                    objectName: index === 0 ? "comparisonRiskCard" : "comparisonComplianceCard"
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 4
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            SymbolIcon {
                                Layout.alignment: Qt.AlignTop
                                Layout.topMargin: 1
                                symbolName: evolutionCard.symbol
                                color: Theme.colors[evolutionCard.tone]
                                size: Theme.fonts.caption.pixelSize + 2
                            }
                            // Longer titles (in French) take a second line
                            // rather than being cut.
                            HistoryText {
                                objectName: "evolutionTitle"
                                Layout.fillWidth: true
                                text: evolutionCard.title
                                textStyle: "caption"
                                weight: Font.DemiBold
                                tone: "secondaryText"
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                            }
                        }
                        HistoryText {
                            objectName: "evolutionValue"
                            Layout.fillWidth: true
                            text: evolutionCard.value
                            textStyle: "subheadline"
                            weight: Font.DemiBold
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        spacing: 12

        // Trend overview.
        InsightCard {
            objectName: "comparisonTrendCard"
            ColumnLayout {
                anchors.fill: parent
                spacing: 8
                HistoryText {
                    Layout.fillWidth: true
                    text: insights.texts.trendOverview
                    textStyle: "subheadline"
                    weight: Font.DemiBold
                }
                TrendChartView {
                    objectName: "comparisonChart"
                    Layout.fillWidth: true
                    Layout.preferredHeight: insights.twoColumns ? 132 : 120
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    values: insights.model ? insights.model.trendValues : []
                    lineColor: Theme.colors.accent
                    maxTitle: insights.texts.max
                    minTitle: insights.texts.min
                }
            }
        }

        // Bucket selector: one row of four when it fits, else two by two.
        GridLayout {
            id: bucketGrid
            objectName: "comparisonBucketSelector"
            Layout.fillWidth: true
            columns: insights.bucketColumns
            columnSpacing: 8
            rowSpacing: 8
            Repeater {
                model: insights.model ? insights.model.buckets : null
                delegate: BucketButton {
                    id: bucket
                    required key
                    required title
                    required property string symbol
                    required tone
                    required count
                    required selected
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.minimumWidth: 10
                    symbolName: symbol
                    onClicked: insights.model.selectBucket(bucket.key)
                }
            }
        }

        // The selected bucket's lines.
        InsightCard {
            id: detailCard
            objectName: "comparisonBucketDetail"
            // At least 132 points high, the content at the top.
            Layout.minimumHeight: 132
            readonly property color toneColor: Theme.colors[insights.detail.tone || "secondaryText"]
            ColumnLayout {
                anchors.fill: parent
                spacing: 12
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    SymbolIcon {
                        symbolName: insights.detail.symbol
                        color: detailCard.toneColor
                        size: Theme.fonts.subheadline.pixelSize
                    }
                    HistoryText {
                        objectName: "bucketDetailTitle"
                        Layout.fillWidth: true
                        text: insights.detail.title
                        textStyle: "subheadline"
                        weight: Font.DemiBold
                    }
                    Rectangle {
                        implicitWidth: countBadge.implicitWidth + 16
                        implicitHeight: countBadge.implicitHeight + 6
                        radius: height / 2
                        color: Qt.rgba(detailCard.toneColor.r, detailCard.toneColor.g, detailCard.toneColor.b,
                                       Theme.dark ? 0.2 : 0.12)
                        HistoryText {
                            id: countBadge
                            objectName: "bucketDetailCount"
                            anchors.centerIn: parent
                            text: String(insights.detail.count)
                            textStyle: "caption"
                            weight: Font.Bold
                            tone: insights.detail.tone || "secondaryText"
                            elide: Text.ElideNone
                        }
                    }
                }
                HistoryText {
                    objectName: "bucketDetailNone"
                    visible: insights.detail.empty
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    Layout.bottomMargin: 12
                    text: insights.texts.none
                    textStyle: "caption"
                    tone: "secondaryText"
                }
                ColumnLayout {
                    objectName: "bucketDetailRows"
                    visible: !insights.detail.empty
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: insights.detail.rows
                        delegate: Rectangle {
                            id: detailRow
                            required property string modelData
                            property string text: modelData
                            Layout.fillWidth: true
                            implicitHeight: rowText.implicitHeight + 8
                            radius: 8
                            color: Qt.rgba(detailCard.toneColor.r, detailCard.toneColor.g, detailCard.toneColor.b,
                                           Theme.dark ? 0.11 : 0.07)
                            Rectangle {
                                x: 8
                                y: 4 + 6 * (rowText.font.pixelSize / 13)
                                width: 7
                                height: 7
                                radius: 3.5
                                color: detailCard.toneColor
                            }
                            HistoryText {
                                id: rowText
                                x: 8 + 7 + 8
                                y: 4
                                width: parent.width - x - 8
                                text: detailRow.modelData
                                textStyle: "caption"
                                weight: insights.detail.isSDK ? Font.Normal : Font.DemiBold
                                tone: insights.detail.isSDK ? "secondaryText" : "primaryText"
                                wrapMode: insights.detail.isSDK ? Text.NoWrap : Text.Wrap
                                maximumLineCount: insights.detail.isSDK ? 1 : 2
                            }
                        }
                    }
                    HistoryText {
                        objectName: "bucketDetailMore"
                        visible: insights.detail.moreText.length > 0
                        Layout.topMargin: 4
                        text: insights.detail.moreText
                        textStyle: "caption"
                        weight: Font.DemiBold
                        tone: "secondaryText"
                    }
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }
    }
}
