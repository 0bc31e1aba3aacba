import QtQuick
import QuorvaneDesignSystem

// A button as wide as its label. "bordered" (the default), "prominent"
// (filled with the accent) or "plain" (text only); destructive buttons are
// red. While busy, a small spinner stands before the text and the button
// is disabled.
ControlButton {
    id: control

    property string title
    property string symbolName
    property string look: "bordered"
    property bool destructive: false
    property bool busy: false
    // A link that leaves the app: an arrow after the title.
    property bool external: false
    property color tint: Theme.colors.accent
    property font labelFont: Theme.fonts.body

    // One that cannot be used (and does not wait) is drawn in the disabled
    // ink, a filled one on a neutral wash, rather than faded.
    readonly property bool inactive: !enabled && !busy
    readonly property color labelColor: {
        if (inactive)
            return Theme.colors.disabledText
        if (look === "prominent")
            return "white"
        if (destructive)
            return Theme.colors.errorText
        if (look === "plain")
            return control.tint
        return Theme.colors.primaryText
    }

    // The fill of a prominent button.
    readonly property color prominentFill: Theme.colors.labelFill(destructive ? Theme.colors.error : tint)

    text: title
    enabled: !busy
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: look === "plain" ? implicitContentHeight + 4 : 28
    leftPadding: look === "plain" ? 0 : 12
    rightPadding: look === "plain" ? 0 : 12
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: title

    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: contentRow.implicitWidth
        implicitHeight: contentRow.implicitHeight

        Row {
            id: contentRow
            anchors.centerIn: parent
            spacing: control.busy ? 8 : 6

            Spinner {
                objectName: "buttonSpinner"
                anchors.verticalCenter: parent.verticalCenter
                visible: control.busy
                color: control.labelColor
                size: 12
            }
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: !control.busy && control.symbolName.length > 0
                symbolName: control.symbolName
                color: control.labelColor
                size: control.labelFont.pixelSize + 1
            }
            Text {
                objectName: "buttonTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: control.title
                textFormat: Text.PlainText
                color: control.labelColor
                font.family: control.labelFont.family
                font.pixelSize: control.labelFont.pixelSize
                font.weight: control.look === "plain" ? control.labelFont.weight : Font.Medium
                font.underline: control.look === "plain" && control.hovered
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.external
                text: "\u2197"
                textFormat: Text.PlainText
                color: control.labelColor
                font.family: control.labelFont.family
                font.pixelSize: control.labelFont.pixelSize
            }
        }
    }

    background: Rectangle {
        visible: control.look !== "plain"
        implicitHeight: 28
        radius: 7
        color: {
            if (control.look === "prominent" && control.inactive)
                return Theme.colors.disabledFill
            // Dark enough that the white label reads on it.
            if (control.look === "prominent")
                return control.down ? Qt.darker(control.prominentFill, 1.15)
                                    : control.hovered ? Qt.lighter(control.prominentFill, 1.08) : control.prominentFill
            if (Theme.dark)
                return control.down ? Qt.rgba(1, 1, 1, 0.2) : control.hovered ? Qt.rgba(1, 1, 1, 0.15) : Qt.rgba(1, 1, 1, 0.1)
            return control.down ? Qt.rgba(0, 0, 0, 0.1) : control.hovered ? Qt.rgba(0, 0, 0, 0.04) : Qt.rgba(1, 1, 1, 0.95)
        }
        border.width: control.look === "prominent" && !control.inactive ? 0 : 1
        border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.14)
    }
}
