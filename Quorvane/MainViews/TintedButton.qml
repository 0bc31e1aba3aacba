import QtQuick
import QuorvaneDesignSystem

// A small button in a tint of its own: filled with the tint (prominent) or
// bordered with the tint's text; an optional symbol before the title.
ControlButton {
    id: control
    focusRingRadius: 6

    property string title
    property string symbolName
    property color tint: Theme.colors.accent
    property bool prominent: true
    property font labelFont: Theme.fonts.footnote
    property int labelWeight: Font.Medium
    property real controlHeight: 24
    // A spinner before the title (the button waits on something).
    property bool busy: false

    // A filled button is filled with the tint taken dark enough that its
    // white label reads; a bordered one writes its label in the tint taken
    // dark (or light) enough to read on its faint fill.
    readonly property color fillTint: Theme.colors.labelFill(tint)
    readonly property color faintFill: Qt.rgba(tint.r, tint.g, tint.b, 0.1)
    // One that cannot be used (and does not wait) is drawn in the disabled
    // ink on a neutral wash rather than faded, so its title still reads.
    readonly property bool inactive: !enabled && !busy
    readonly property color labelColor: inactive ? Theme.colors.disabledText
                                                 : prominent ? "white" : Theme.colors.legible(tint, faintFill)

    text: title
    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: controlHeight
    leftPadding: 10
    rightPadding: 10
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: title

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 5
            Spinner {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.busy
                size: 11
                color: control.labelColor
            }
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.symbolName.length > 0 && !control.busy
                symbolName: control.symbolName
                color: control.labelColor
                size: Math.round(control.labelFont.pixelSize * 1.15)
            }
            Text {
                objectName: "tintedButtonTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: control.title
                textFormat: Text.PlainText
                color: control.labelColor
                font.family: control.labelFont.family
                font.pixelSize: control.labelFont.pixelSize
                font.weight: control.labelWeight
            }
        }
    }

    background: Rectangle {
        implicitHeight: control.controlHeight
        radius: 6
        color: control.inactive ? Theme.colors.disabledFill
             : control.prominent ? (control.down ? Qt.darker(control.fillTint, 1.15)
                                  : control.hovered ? Qt.lighter(control.fillTint, 1.06) : control.fillTint)
             : Qt.rgba(control.tint.r, control.tint.g, control.tint.b,
                       control.down ? 0.2 : control.hovered ? 0.14 : 0.1)
        border.width: control.prominent && !control.inactive ? 0 : 1
        border.color: control.inactive ? Theme.colors.adaptiveOverlay(0.1, 0.1)
                                       : Qt.rgba(control.tint.r, control.tint.g, control.tint.b, 0.3)

    }
}
