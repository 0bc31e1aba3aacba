import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The remote announcement: a tinted card with its tone's symbol, the title
// and message as received, and the action button when it has one.
GlassCard {
    id: banner

    // id, title, message, tone, hasAction, actionTitle.
    property var announcement: ({})
    signal actionClicked()

    readonly property string tone: announcement.tone || "info"
    readonly property color toneColor: tone === "success" ? Theme.colors.successText
                                     : tone === "warning" ? Theme.colors.amberForScheme : Theme.colors.info

    style: "document"

    Item {
        width: parent.width
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        // The tone's outline over the card's edge.
        Rectangle {
            objectName: "announcementOutline"
            anchors.fill: parent
            anchors.margins: -banner.padding
            radius: banner.look.cornerRadius
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(banner.toneColor.r, banner.toneColor.g, banner.toneColor.b, Theme.dark ? 0.22 : 0.16)
        }

        RowLayout {
            id: row
            width: parent.width
            spacing: 12

            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 28
                implicitHeight: 28
                radius: 14
                color: Qt.rgba(banner.toneColor.r, banner.toneColor.g, banner.toneColor.b, 0.12)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbolName: banner.tone === "success" ? "checkmark.seal.fill"
                              : banner.tone === "warning" ? "exclamationmark.triangle.fill" : "megaphone.fill"
                    color: banner.toneColor
                    size: 14
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    objectName: "announcementTitle"
                    Layout.fillWidth: true
                    text: banner.announcement.title || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Theme.fonts.subheadline.family
                    font.pixelSize: Theme.fonts.subheadline.pixelSize
                    font.weight: Font.DemiBold
                    color: Theme.colors.primaryText
                }
                Text {
                    objectName: "announcementMessage"
                    Layout.fillWidth: true
                    text: banner.announcement.message || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.fonts.caption
                    color: Theme.colors.secondaryText
                }
            }
            ToolButton {
                objectName: "announcementAction"
                Layout.alignment: Qt.AlignTop
                visible: banner.announcement.hasAction === true
                implicitWidth: 28
                implicitHeight: 28
                Accessible.name: banner.announcement.actionTitle || ""
                ToolTip.visible: hovered
                ToolTip.text: banner.announcement.actionTitle || ""
                onClicked: banner.actionClicked()
                contentItem: SymbolIcon {
                    symbolName: "arrow.up.forward"
                    color: banner.toneColor
                    size: 13
                }
                background: null
            }
        }
    }
}
