import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// One count of the verdict hero: the symbol and the count, the label below.
Rectangle {
    id: badge

    property int count: 0
    property string label
    property color tint: Theme.colors.red
    property string symbolName

    implicitWidth: Math.max(96, content.implicitWidth + 24)
    implicitHeight: content.implicitHeight + 16
    radius: 10
    color: Tones.alpha(tint, 0.1)
    border.width: 1
    border.color: Tones.alpha(tint, 0.18)

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        RowLayout {
            spacing: 4
            SymbolIcon {
                symbolName: badge.symbolName
                color: badge.tint
                size: Theme.fonts.footnote.pixelSize + 3
            }
            StyledText {
                objectName: "badgeCount"
                text: String(badge.count)
                textStyle: "title2"
                weight: Font.Bold
            }
        }
        StyledText {
            objectName: "badgeLabel"
            Layout.maximumWidth: Math.max(72, badge.width - 24)
            text: badge.label
            textStyle: "caption"
            color: Theme.colors.secondaryText
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(Theme.fonts.caption.pixelSize * 0.74)
        }
    }
}
