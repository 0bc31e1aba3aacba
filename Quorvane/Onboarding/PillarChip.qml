import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem

// One of the three pillars on the first page: a symbol over a short label
// on a rounded plate of the accent.
Rectangle {
    id: chip

    property string symbolName
    property string label
    property color accent: Theme.colors.accent

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: column.implicitHeight + 16
    radius: 8
    color: Qt.rgba(accent.r, accent.g, accent.b, 0.1)

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: parent.width - 8
        spacing: 4

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            symbolName: chip.symbolName
            color: chip.accent
            size: 14
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: chip.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.fonts.caption2.family
            font.pixelSize: Theme.fonts.caption2.pixelSize
            font.weight: Font.Medium
            color: Theme.colors.secondaryText
        }
    }
}
