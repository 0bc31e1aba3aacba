import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem

// A step of the second page: its symbol on a circle, its digit below.
ColumnLayout {
    id: step

    property string symbolName
    property string digit
    property color accent: Theme.colors.accent

    spacing: 8

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 64
        implicitHeight: 64
        radius: 32
        color: Qt.rgba(step.accent.r, step.accent.g, step.accent.b, 0.15)

        SymbolIcon {
            anchors.centerIn: parent
            symbolName: step.symbolName
            color: step.accent
            size: 24
        }
    }
    Text {
        Layout.alignment: Qt.AlignHCenter
        text: step.digit
        textFormat: Text.PlainText
        font.family: Theme.fonts.caption.family
        font.pixelSize: Theme.fonts.caption.pixelSize + 1
        font.weight: Font.Bold
        color: step.accent
    }
}
