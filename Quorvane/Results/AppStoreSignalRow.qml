import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// One numbered line of the readiness checklist: a tinted badge, the number
// ("01") and the text.
Rectangle {
    id: row

    property string number
    property string text
    property color tint: Theme.colors.success
    property string symbolName

    implicitHeight: content.implicitHeight + 24
    radius: 16
    color: Tones.alpha(Theme.colors.primaryText, Theme.dark ? 0.07 : 0.04)
    border.width: 1
    border.color: Tones.overlay(0.15, 0.105)

    RowLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 26
            implicitHeight: 26
            radius: 10
            color: Tones.alpha(row.tint, Theme.dark ? 0.18 : 0.12)
            SymbolIcon {
                anchors.centerIn: parent
                symbolName: row.symbolName
                color: row.tint
                size: Theme.fonts.caption2.pixelSize + 3
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            StyledText {
                objectName: "signalIndex"
                text: row.number
                textStyle: "caption2"
                weight: Font.DemiBold
                color: Tones.alpha(row.tint, 0.9)
            }
            StyledText {
                objectName: "signalText"
                Layout.fillWidth: true
                text: row.text
                textStyle: "subheadline"
                wrapMode: Text.Wrap
            }
        }
    }
}
