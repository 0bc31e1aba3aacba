import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem

// A pill-shaped header button: a symbol and a one-line caption in a tint,
// optionally a chevron; filled and edged in the given colours.
ControlButton {
    id: pill
    focusRingRadius: 12

    property string symbolName
    property string title
    property color tint: Theme.colors.blue
    property color fillColor: Qt.rgba(tint.r, tint.g, tint.b, 0.1)
    property color edgeColor: Qt.rgba(tint.r, tint.g, tint.b, 0.3)
    // The symbol and the caption: the tint taken just dark (or light)
    // enough to read on the pill.
    readonly property color inkColor: Theme.colors.legible(tint, fillColor)
    property bool showsChevron: false
    property real pillHeight: 32
    property string tooltip
    // The popover the pill opens is open: the tooltip stays away from it.
    property bool popupOpen: false

    implicitWidth: row.implicitWidth + 32
    implicitHeight: pillHeight
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: title

    // Only in a window: a pill made under a resting mouse (the screen
    // swapped below it) is hovered before it is placed in one.
    PlainToolTip {
        shown: pill.hovered && !pill.popupOpen && pill.Window.window !== null
        text: pill.tooltip
    }

    contentItem: Item { // qmllint disable deferred-property-id
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: pill.showsChevron ? 8 : 4
            Item {
                implicitWidth: 16
                implicitHeight: 16
                SymbolIcon {
                    anchors.centerIn: parent
                    symbolName: pill.symbolName
                    color: pill.inkColor
                    size: 13
                }
            }
            Text {
                text: pill.title
                textFormat: Text.PlainText
                font.family: Theme.fonts.caption.family
                font.pixelSize: Theme.fonts.caption.pixelSize + 1
                font.weight: Font.DemiBold
                color: pill.inkColor
                maximumLineCount: 1
            }
            Item {
                visible: pill.showsChevron
                implicitWidth: 10
                implicitHeight: 16
                SymbolIcon {
                    anchors.centerIn: parent
                    symbolName: "chevron.down"
                    // Fainter than the caption, still a readable mark.
                    color: Theme.colors.legible(Qt.rgba(pill.tint.r, pill.tint.g, pill.tint.b, 0.5), pill.fillColor, 3)
                    size: 9
                }
            }
        }
    }

    background: Rectangle {
        radius: 12
        color: pill.down ? Qt.darker(pill.fillColor, 1.1) : pill.fillColor
        border.width: 1
        border.color: pill.edgeColor
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: pill.hovered ? Theme.colors.adaptiveOverlay(0.05, 0.03) : "transparent"
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
