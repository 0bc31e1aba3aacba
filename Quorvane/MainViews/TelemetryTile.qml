import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem

// One tile of the scanning card's telemetry strip: a symbol and a title
// over a one-line value.
Rectangle {
    id: tile

    property string symbolName
    property string title
    // Outside text (a raw engine step) is shown plain, on one line, cut in
    // its middle when it is too long.
    property string value

    implicitWidth: column.implicitWidth + 16
    implicitHeight: column.implicitHeight + 8
    radius: 8
    color: Qt.rgba(Theme.colors.primaryText.r, Theme.colors.primaryText.g, Theme.colors.primaryText.b,
                   Theme.dark ? 0.07 : 0.04)
    border.width: 1
    border.color: Theme.colors.adaptiveOverlay(0.12, 0.084)
    Accessible.role: Accessible.StaticText
    Accessible.name: title + ": " + value

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 2

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            SymbolIcon {
                symbolName: tile.symbolName
                color: Theme.colors.accent
                size: 11
            }
            Text {
                Layout.fillWidth: true
                text: tile.title
                textFormat: Text.PlainText
                font.family: Theme.fonts.caption2.family
                font.pixelSize: Theme.fonts.caption2.pixelSize
                font.weight: Font.DemiBold
                color: Theme.colors.secondaryText
                elide: Text.ElideRight
            }
        }
        Text {
            objectName: "telemetryValue"
            Layout.fillWidth: true
            text: tile.value
            textFormat: Text.PlainText
            font.family: Theme.fonts.caption.family
            font.pixelSize: Theme.fonts.caption.pixelSize
            font.weight: Font.DemiBold
            color: Theme.colors.primaryText
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            elide: Text.ElideMiddle
        }
    }
}
