import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem

// The full-width button both button components are made of: an optional
// symbol and the title, centred; prominent (filled with the accent) or
// bordered. size is the control size: "small", "regular" or "large".
ControlButton {
    id: control

    property string title
    property string symbolName
    property string size: "regular"
    property bool prominent: false

    readonly property buttonMetrics metrics: Theme.buttonMetrics(size)
    // The text style of the size (callout, body or title3), following the
    // theme's fonts.
    readonly property font labelFont: control.metrics.textStyle === "callout" ? Theme.fonts.callout
                                      : control.metrics.textStyle === "title3" ? Theme.fonts.title3
                                      : Theme.fonts.body
    // A button that cannot be used now is drawn in the disabled ink (and a
    // filled one on a neutral wash) rather than faded: its title still reads.
    readonly property color labelColor: !enabled ? Theme.colors.disabledText
                                                 : prominent ? "white" : Theme.colors.primaryText
    readonly property real cornerRadius: Math.min(height / 2, Theme.radius.sm)

    text: title
    Layout.fillWidth: true
    // Buttons side by side share the row evenly.
    Layout.preferredWidth: 1
    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: control.metrics.height
    leftPadding: control.metrics.horizontalPadding
    rightPadding: control.metrics.horizontalPadding
    focusRingRadius: control.cornerRadius

    Accessible.role: Accessible.Button
    Accessible.name: title

    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: contentRow.implicitWidth
        implicitHeight: contentRow.implicitHeight

        Row {
            id: contentRow
            anchors.centerIn: parent
            spacing: 8

            SymbolIcon {
                objectName: "buttonSymbol"
                anchors.verticalCenter: parent.verticalCenter
                visible: control.symbolName.length > 0
                symbolName: control.symbolName
                color: control.labelColor
                size: control.metrics.iconSize
            }
            Text {
                objectName: "buttonTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: control.title
                textFormat: Text.PlainText
                color: control.labelColor
                font.family: control.labelFont.family
                font.pixelSize: control.labelFont.pixelSize
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
        }
    }

    background: Item {
        implicitHeight: control.metrics.height

        Rectangle {
            objectName: "buttonFill"
            anchors.fill: parent
            radius: control.cornerRadius
            color: {
                if (control.prominent && !control.enabled)
                    return Theme.colors.disabledFill
                // Dark enough that the white label reads on it.
                if (control.prominent)
                    return control.down ? Qt.darker(Theme.colors.accentFill, 1.15)
                                        : control.hovered ? Qt.lighter(Theme.colors.accentFill, 1.08) : Theme.colors.accentFill
                if (Theme.dark)
                    return control.down ? Qt.rgba(1, 1, 1, 0.2) : control.hovered ? Qt.rgba(1, 1, 1, 0.15) : Qt.rgba(1, 1, 1, 0.11)
                return control.down ? Qt.rgba(0, 0, 0, 0.1) : control.hovered ? Qt.rgba(0, 0, 0, 0.035) : Qt.rgba(1, 1, 1, 0.92)
            }
            border.width: control.prominent && control.enabled ? 0 : 1
            border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.12)

            Behavior on color {
                enabled: !Motion.reduceMotion
                ColorAnimation { duration: Motion.duration(120) }
            }
        }
    }
}
