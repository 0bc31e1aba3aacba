import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// One count of the scan-diff chip: a symbol and "2 fixed" on a tinted capsule.
Rectangle {
    id: pill

    property string symbolName
    property string text
    property color tint: Theme.colors.successText

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 4
    radius: height / 2
    color: Tones.alpha(tint, 0.12)

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 3
        SymbolIcon {
            symbolName: pill.symbolName
            color: pill.tint
            size: Theme.fonts.caption2.pixelSize + 1
        }
        StyledText {
            objectName: "pillText"
            text: pill.text
            textStyle: "caption"
            weight: Font.DemiBold
            color: pill.tint
        }
    }
}
