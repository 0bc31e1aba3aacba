import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem

// A numbered step of the second page's text.
RowLayout {
    id: row

    property string digit
    property string text
    property color accent: Theme.colors.accent

    Layout.fillWidth: true
    spacing: 12

    Rectangle {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 0
        implicitWidth: 22
        implicitHeight: 22
        radius: 11
        // Dark enough that the white digit reads on it.
        color: Theme.colors.labelFill(row.accent)

        Text {
            anchors.centerIn: parent
            text: row.digit
            textFormat: Text.PlainText
            font.family: Theme.fonts.caption2.family
            font.pixelSize: Theme.fonts.caption2.pixelSize
            font.weight: Font.Bold
            color: "white"
        }
    }
    Text {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        text: row.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.fonts.subheadline
        color: Theme.colors.primaryText
    }
}
