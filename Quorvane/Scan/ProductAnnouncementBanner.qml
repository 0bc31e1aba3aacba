import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Scan

// The remote announcement: a tinted card with its tone's symbol, the title
// and message as received (plain text, wrapped, a long one cut after a few
// lines) and, when the announcement has both an action title and an address,
// a small arrow button that opens the address (http and https only), its
// title the button's help text and accessible name. One element for screen
// readers.
GlassCard {
    id: banner
    objectName: "productAnnouncementBanner"

    property announcementValues announcement
    signal actionClicked()

    readonly property announcementValues shown: announcement
    readonly property string tone: shown.tone
    // Warnings keep the light scheme's amber in both schemes.
    readonly property color toneColor: tone === "success" ? Theme.colors.successText
                                     : tone === "warning" ? Qt.rgba(0.627, 0.361, 0.0, 1) : Theme.colors.info
    // The tone's symbol, readable in either scheme.
    readonly property color toneSymbolColor: tone === "warning" ? Theme.colors.amberForScheme : toneColor
    // The action's words in the tone, readable in either scheme.
    readonly property color toneTextColor: tone === "warning" ? Theme.colors.amberForScheme : toneColor
    readonly property string toneSymbol: tone === "success" ? "checkmark.seal.fill"
                                       : tone === "warning" ? "exclamationmark.triangle.fill" : "megaphone.fill"

    style: "document"

    Accessible.role: Accessible.StaticText
    Accessible.name: shown.title + ". " + shown.message

    Item {
        width: parent.width
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        // The tone's outline over the card's edge, following its corners.
        Rectangle {
            objectName: "announcementOutline"
            anchors.fill: parent
            anchors.margins: -banner.padding
            radius: banner.look.radius
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(banner.toneColor.r, banner.toneColor.g, banner.toneColor.b, Theme.dark ? 0.22 : 0.16)
        }

        RowLayout {
            id: row
            width: parent.width
            spacing: 12

            Rectangle {
                objectName: "announcementSymbolDisc"
                Layout.alignment: Qt.AlignTop
                implicitWidth: 28
                implicitHeight: 28
                radius: 14
                color: Qt.rgba(banner.toneColor.r, banner.toneColor.g, banner.toneColor.b, 0.12)
                Accessible.ignored: true
                SymbolIcon {
                    objectName: "announcementSymbol"
                    anchors.centerIn: parent
                    symbolName: banner.toneSymbol
                    color: banner.toneSymbolColor
                    size: 14
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 4
                Text {
                    objectName: "announcementTitle"
                    Layout.fillWidth: true
                    text: banner.shown.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: Theme.fonts.subheadline.family
                    font.pixelSize: Theme.fonts.subheadline.pixelSize
                    font.weight: Font.DemiBold
                    color: Theme.colors.primaryText
                    Accessible.ignored: true
                }
                Text {
                    objectName: "announcementMessage"
                    Layout.fillWidth: true
                    text: banner.shown.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                    lineHeight: 1.1
                    font: Theme.fonts.caption
                    color: Theme.colors.secondaryText
                    Accessible.ignored: true
                }
            }
            Item {
                // At least 8 between the text and the button.
                Layout.preferredWidth: 8
                visible: actionButton.visible
            }
            ControlButton {
                id: actionButton
                objectName: "announcementAction"
                Layout.alignment: Qt.AlignTop
                visible: banner.shown.hasAction
                // The arrow alone, 28 square; the title is its help text.
                implicitWidth: 28
                implicitHeight: 28
                padding: 0
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: banner.shown.actionTitle
                PlainToolTip {
                    shown: actionButton.hovered
                    text: banner.shown.actionTitle
                }
                onClicked: banner.actionClicked()
                contentItem: Item {
                    SymbolIcon {
                        objectName: "announcementActionSymbol"
                        anchors.centerIn: parent
                        symbolName: "arrow.up.forward"
                        color: banner.toneTextColor
                        size: 12
                    }
                }
                // Borderless: a faint disc under the pointer or a press.
                background: Rectangle {
                    radius: 14
                    color: Qt.rgba(banner.toneColor.r, banner.toneColor.g, banner.toneColor.b,
                                   actionButton.pressed ? 0.2 : actionButton.hovered ? 0.12 : 0)
                }
            }
        }
    }
}
