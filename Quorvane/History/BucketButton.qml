import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem

// A bucket of the comparison: its symbol, the full size of its list and
// its title; the selected one is marked and drawn stronger.
ControlButton {
    id: control
    focusRingRadius: 12

    property string key
    property string title
    property string symbolName
    property string tone: "accent"
    property int count: 0
    property bool selected: false
    readonly property color toneColor: Theme.colors[tone]

    objectName: "bucketButton-" + key
    implicitWidth: 104
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: 12
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: title + ", " + count
    Accessible.selected: selected

    contentItem: ColumnLayout {
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            SymbolIcon {
                symbolName: control.symbolName
                color: control.toneColor
                size: Theme.fonts.caption.pixelSize
            }
            Item { Layout.fillWidth: true }
            SymbolIcon {
                objectName: "bucketSelectedMark"
                visible: control.selected
                symbolName: "checkmark.circle.fill"
                color: control.toneColor
                size: Theme.fonts.caption.pixelSize
            }
        }
        HistoryText {
            objectName: "bucketCount"
            text: String(control.count)
            textStyle: "title3"
            weight: Font.Bold
            tone: control.tone
            elide: Text.ElideNone
        }
        HistoryText {
            Layout.fillWidth: true
            text: control.title
            textStyle: "caption2"
            weight: Font.DemiBold
            tone: "secondaryText"
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(Theme.fonts.caption2.pixelSize * 0.82)
        }
    }

    background: Rectangle {
        radius: 12
        color: Qt.rgba(control.toneColor.r, control.toneColor.g, control.toneColor.b,
                       control.selected ? (Theme.dark ? 0.2 : 0.12) : (Theme.dark ? 0.1 : 0.06))
        border.width: 1
        border.color: Qt.rgba(control.toneColor.r, control.toneColor.g, control.toneColor.b,
                              control.selected ? 0.42 : 0.18)

    }
}
