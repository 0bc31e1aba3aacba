import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// A button as wide as its label. "bordered" (the default), "prominent"
// (filled with the accent) or "plain" (text only); destructive buttons are
// red. While busy, a small spinner stands before the text and the button
// is disabled.
T.Button {
    id: button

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
            return button.tint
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
            spacing: button.busy ? 8 : 6

            Spinner {
                objectName: "buttonSpinner"
                anchors.verticalCenter: parent.verticalCenter
                visible: button.busy
                color: button.labelColor
                size: 12
            }
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: !button.busy && button.symbolName.length > 0
                symbolName: button.symbolName
                color: button.labelColor
                size: button.labelFont.pixelSize + 1
            }
            Text {
                objectName: "buttonTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: button.title
                textFormat: Text.PlainText
                color: button.labelColor
                font.family: button.labelFont.family
                font.pixelSize: button.labelFont.pixelSize
                font.weight: button.look === "plain" ? button.labelFont.weight : Font.Medium
                font.underline: button.look === "plain" && button.hovered
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.external
                text: "\u2197"
                textFormat: Text.PlainText
                color: button.labelColor
                font.family: button.labelFont.family
                font.pixelSize: button.labelFont.pixelSize
            }
        }
    }

    background: Item {
        implicitHeight: 28

        FocusRing {
            control: button
            cornerRadius: button.look === "plain" ? 4 : 7
        }
        Rectangle {
            anchors.fill: parent
            visible: button.look !== "plain"
            radius: 7
            color: {
                if (button.look === "prominent" && button.inactive)
                    return Theme.colors.disabledFill
                // Dark enough that the white label reads on it.
                if (button.look === "prominent")
                    return button.down ? Qt.darker(button.prominentFill, 1.15)
                                       : button.hovered ? Qt.lighter(button.prominentFill, 1.08) : button.prominentFill
                if (Theme.dark)
                    return button.down ? Qt.rgba(1, 1, 1, 0.2) : button.hovered ? Qt.rgba(1, 1, 1, 0.15) : Qt.rgba(1, 1, 1, 0.1)
                return button.down ? Qt.rgba(0, 0, 0, 0.1) : button.hovered ? Qt.rgba(0, 0, 0, 0.04) : Qt.rgba(1, 1, 1, 0.95)
            }
            border.width: button.look === "prominent" && !button.inactive ? 0 : 1
            border.color: button.visualFocus ? Theme.colors.accent
                                             : Theme.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.14)
        }
    }
}
