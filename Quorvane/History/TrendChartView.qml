import QtQuick
import QuorvaneDesignSystem
import Quorvane.History

// The score line chart with its Max label above the plot and its Min label
// under it, both at the leading edge. The labels stand in bands of their own
// so that the line and its dots never run through them; the dots on the
// plot's edges reach out of the plot by half their width.
Item {
    id: chartView

    property var values: []
    property color lineColor: Theme.colors.accent
    property string maxTitle: "Max"
    property string minTitle: "Min"
    // The height of each label band, with a little air between the label
    // and the plot's edge (where the edge dots reach).
    readonly property real bandHeight: maxLabel.implicitHeight + 5

    implicitHeight: 120

    TrendChart {
        id: chart
        objectName: "trendChart"
        x: -overhang
        y: chartView.bandHeight - overhang
        width: chartView.width + 2 * overhang
        height: Math.max(0, chartView.height - 2 * chartView.bandHeight) + 2 * overhang
        values: chartView.values
        lineColor: chartView.lineColor
        gridColor: Theme.colors.secondaryText
    }
    HistoryText {
        id: maxLabel
        objectName: "trendChartMaxLabel"
        anchors.left: parent.left
        anchors.top: parent.top
        text: chartView.maxTitle + " " + chart.maximum
        textStyle: "caption2"
        tone: "secondaryText"
    }
    HistoryText {
        id: minLabel
        objectName: "trendChartMinLabel"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        text: chartView.minTitle + " " + chart.minimum
        textStyle: "caption2"
        tone: "secondaryText"
    }
}
