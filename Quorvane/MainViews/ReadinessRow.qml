import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem

// One row of the readiness overview: a tinted symbol, the tag and label
// line, and a caption.
RowLayout {
    id: row

    property string symbolName
    property color tint: Theme.colors.blue
    property string tag
    property string label
    property string caption
    property bool captionWraps: true

    spacing: 12
    Accessible.role: Accessible.StaticText
    Accessible.name: tag + " " + label + ", " + caption

    Item {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 4
        implicitWidth: 24
        implicitHeight: 24
        Accessible.ignored: true
        SymbolIcon {
            anchors.centerIn: parent
            symbolName: row.symbolName
            color: row.tint
            size: 15
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 3

        RowLayout {
            spacing: 4
            Text {
                text: row.tag
                textFormat: Text.PlainText
                font.family: Theme.fonts.caption.family
                font.pixelSize: Theme.fonts.caption.pixelSize
                font.weight: Font.Bold
                color: Theme.colors.primaryText
            }
            Text {
                text: row.label
                textFormat: Text.PlainText
                font.family: Theme.fonts.caption.family
                font.pixelSize: Theme.fonts.caption.pixelSize
                font.weight: Font.DemiBold
                color: Theme.colors.secondaryText
            }
        }
        Text {
            Layout.fillWidth: row.captionWraps
            text: row.caption
            textFormat: Text.PlainText
            font: Theme.fonts.caption2
            color: Theme.colors.secondaryText
            wrapMode: row.captionWraps ? Text.Wrap : Text.NoWrap
        }
    }
}
