import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// A two-line statistic: the value in its tint (shrinking to 70 % before it
// is cut), the label below it on one line.
ColumnLayout {
    id: stat

    property string value
    property string label
    property color tint: Theme.colors.primaryText

    spacing: 2

    ResultsText {
        objectName: "statValue"
        Layout.fillWidth: true
        text: stat.value
        textStyle: "caption"
        weight: Font.Bold
        color: stat.tint
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.round(Theme.fonts.caption.pixelSize * 0.7)
    }
    ResultsText {
        objectName: "statLabel"
        Layout.fillWidth: true
        text: stat.label
        textStyle: "caption2"
        weight: Font.DemiBold
        color: Theme.colors.secondaryText
        elide: Text.ElideRight
    }
}
