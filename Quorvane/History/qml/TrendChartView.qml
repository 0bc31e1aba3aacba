import QtQuick
import QuorvaneDesignSystem
import Quorvane

// The score line chart with its Max label at the top and Min label at the
// bottom, both at the leading edge and drawn over the plot. The dots on the
// plot's edges reach out of the frame by half their width.
Item {
    id: chartView

    property var values: []
    property color lineColor: Theme.colors.accent
    property string maxTitle: "Max"
    property string minTitle: "Min"

    implicitHeight: 120

    TrendChart {
        id: chart
        objectName: "trendChart"
        x: -overhang
        y: -overhang
        width: chartView.width + 2 * overhang
        height: chartView.height + 2 * overhang
        values: chartView.values
        lineColor: chartView.lineColor
        gridColor: Theme.colors.secondaryText
    }
    component LabelPlate: Rectangle {
        // Keeps a label readable over the line and its dots.
        radius: 4
        color: Theme.materialFill(Theme.scheme, "thick")
        opacity: 0.85
    }
    LabelPlate {
        x: maxLabel.x - 3
        y: maxLabel.y - 1
        width: maxLabel.implicitWidth + 6
        height: maxLabel.implicitHeight + 2
    }
    LabelPlate {
        x: minLabel.x - 3
        y: minLabel.y - 1
        width: minLabel.implicitWidth + 6
        height: minLabel.implicitHeight + 2
    }
    HistoryText {
        id: maxLabel
        objectName: "trendChartMaxLabel"
        anchors.left: parent.left
        anchors.leftMargin: 3
        anchors.top: parent.top
        anchors.topMargin: 1
        text: chartView.maxTitle + " " + chart.maximum
        textStyle: "caption2"
        tone: "secondaryText"
    }
    HistoryText {
        id: minLabel
        objectName: "trendChartMinLabel"
        anchors.left: parent.left
        anchors.leftMargin: 3
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 1
        text: chartView.minTitle + " " + chart.minimum
        textStyle: "caption2"
        tone: "secondaryText"
    }
}
