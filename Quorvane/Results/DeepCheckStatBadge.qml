import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// One severity count of the deep checks: symbol, count and label.
Rectangle {
    id: badge

    property int count: 0
    property string label
    property color tint: Theme.colors.error
    property string symbolName

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 16
    radius: 10
    color: Tones.alpha(tint, 0.1)
    border.width: 1
    border.color: Tones.alpha(tint, 0.18)

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 4
        SymbolIcon {
            symbolName: badge.symbolName
            color: badge.tint
            size: Theme.fonts.footnote.pixelSize + 3
        }
        StyledText {
            objectName: "statCount"
            text: String(badge.count)
            textStyle: "title3"
            weight: Font.Bold
        }
        StyledText {
            Layout.fillWidth: true
            text: badge.label
            textStyle: "caption"
            color: Theme.colors.secondaryText
            elide: Text.ElideRight
        }
    }
}
