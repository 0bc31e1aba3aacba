import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// The help popover's content: five tips and the link to the online
// documentation (opened by the owner through the web-only opener; the
// popover stays open).
Item {
    id: help
    objectName: "helpPopoverView"

    property url helpURL
    signal openRequested(url link)

    // 280 wide with the popover's padding of 16.
    implicitWidth: 248
    implicitHeight: body.implicitHeight

    ColumnLayout {
        id: body
        width: parent.width
        spacing: 12

        Text {
            objectName: "helpTitle"
            Layout.fillWidth: true
            text: qsTr("Quorvane Help")
            textFormat: Text.PlainText
            font: Theme.fonts.headline
            color: Theme.colors.primaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        ColumnLayout {
            objectName: "helpTips"
            Layout.fillWidth: true
            spacing: 6

            HelpTip { symbol: "doc.text.magnifyingglass"; tip: "Drop any .ipa or .xcarchive to run a full compliance scan." }
            HelpTip { symbol: "exclamationmark.triangle.fill"; tip: "Critical issues block App Store submission." }
            HelpTip { symbol: "exclamationmark.triangle"; tip: "Warnings may trigger “Information Needed” from App Review." }
            HelpTip { symbol: "info.circle"; tip: "Tap any issue card to see the exact fix." }
            HelpTip { symbol: "sparkles"; tip: "Copy an AI fix prompt and paste it into your coding assistant." }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.colors.cardStroke(0.12)
        }

        ControlButton {
            id: link
            implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
            implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
            objectName: "helpDocumentationLink"
            Layout.alignment: Qt.AlignLeft
            hoverEnabled: true
            Accessible.role: Accessible.Link
            Accessible.name: qsTr("Full documentation")
            onClicked: help.openRequested(help.helpURL)

            contentItem: RowLayout {
                spacing: 6
                SymbolIcon {
                    symbolName: "arrow.up.right.square"
                    color: Theme.colors.accent
                    size: 12
                }
                Text {
                    objectName: "helpDocumentationText"
                    // The arrow follows the translated title in every language.
                    text: qsTr("Full documentation") + " →"
                    textFormat: Text.PlainText
                    font.family: Theme.fonts.footnote.family
                    font.pixelSize: Theme.fonts.footnote.pixelSize
                    font.underline: link.hovered
                    color: Theme.colors.accent
                }
            }
            background: null
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }
    }


    // One tip: its symbol and its text (translated here).
    component HelpTip: RowLayout {
        id: tipRow
        required property string symbol
        required property string tip
        objectName: "helpTip"
        Layout.fillWidth: true
        spacing: 8

        Item {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 16
            implicitHeight: tipText.lineHeightPx
            SymbolIcon {
                anchors.centerIn: parent
                symbolName: tipRow.symbol
                color: Theme.colors.secondaryText
                size: 12
            }
        }
        Text {
            id: tipText
            readonly property real lineHeightPx: fontMetrics.height
            Layout.fillWidth: true
            text: qsTr(tipRow.tip)
            textFormat: Text.PlainText
            font: Theme.fonts.footnote
            color: Theme.colors.primaryText
            wrapMode: Text.Wrap
            FontMetrics {
                id: fontMetrics
                font: tipText.font
            }
        }
    }
}
