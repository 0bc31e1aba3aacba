import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem

// A prominent button filled with its tint, as wide as its label (it
// neither stretches nor truncates).
ControlButton {
    id: control

    property string title
    property string symbolName
    property color tint: Theme.colors.blue
    property string size: "large"

    readonly property buttonMetrics metrics: Theme.buttonMetrics(size)
    readonly property font labelFont: Theme.fonts[metrics.textStyle]

    text: title
    implicitWidth: implicitContentWidth + 2 * metrics.horizontalPadding
    implicitHeight: metrics.height
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: title

    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        RowLayout {
            id: label
            anchors.centerIn: parent
            spacing: 8
            SymbolIcon {
                visible: control.symbolName.length > 0
                symbolName: control.symbolName
                color: "white"
                size: control.metrics.iconSize
            }
            Text {
                text: control.title
                textFormat: Text.PlainText
                color: "white"
                font.family: control.labelFont.family
                font.pixelSize: control.labelFont.pixelSize
                font.weight: Font.DemiBold
            }
        }
    }
    // The tint, dark enough that the white label reads on it.
    readonly property color plateFill: Theme.colors.labelFill(control.tint)
    background: Rectangle {
        radius: Math.min(height / 2, Theme.radius.sm)
        color: control.down ? Qt.darker(control.plateFill, 1.15)
                            : control.hovered ? Qt.lighter(control.plateFill, 1.08) : control.plateFill
        border.width: 0
        border.color: Qt.lighter(control.tint, 1.5)
    }
}
