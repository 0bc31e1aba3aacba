import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.MainViews

// The offer to scan again a file whose scan did not finish (the app quit
// during it, or it was cancelled): "Rescan" runs the whole scan again,
// "Dismiss" lets it go.
Rectangle {
    id: banner
    objectName: "recoveryBannerView"

    // The pending file's name (outside text); empty: no name line.
    property string fileName
    signal resume()
    signal dismiss()

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 24
    radius: 12
    color: Qt.rgba(Theme.colors.warning.r, Theme.colors.warning.g, Theme.colors.warning.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(Theme.colors.warning.r, Theme.colors.warning.g, Theme.colors.warning.b, 0.25)

    Accessible.role: Accessible.AlertMessage
    Accessible.name: qsTr("Scan Interrupted") + ": "
                     + qsTr("A previous scan didn't finish. Rescan it from the start?")

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 12

        SymbolIcon {
            Layout.alignment: Qt.AlignVCenter
            symbolName: "exclamationmark.triangle.fill"
            color: Theme.colors.warning
            size: 18
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2

            Text {
                objectName: "recoveryTitle"
                Layout.fillWidth: true
                text: qsTr("Scan Interrupted")
                textFormat: Text.PlainText
                font.family: Theme.fonts.subheadline.family
                font.pixelSize: Theme.fonts.subheadline.pixelSize
                font.weight: Font.DemiBold
                color: Theme.colors.primaryText
            }
            Text {
                objectName: "recoveryMessage"
                Layout.fillWidth: true
                text: qsTr("A previous scan didn't finish. Rescan it from the start?")
                textFormat: Text.PlainText
                font: Theme.fonts.caption
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "recoveryFileName"
                Layout.fillWidth: true
                visible: banner.fileName.length > 0
                text: banner.fileName
                textFormat: Text.PlainText
                font.family: MainViews.monospaceFamily
                font.pixelSize: Theme.fonts.caption2.pixelSize
                color: Theme.colors.tertiaryText
                elide: Text.ElideMiddle
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignVCenter
            spacing: 8

            ControlButton {
                id: dismissButton
                implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
                implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
                objectName: "recoveryDismiss"
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Dismiss")
                onClicked: banner.dismiss()
                contentItem: Text {
                    text: qsTr("Dismiss")
                    textFormat: Text.PlainText
                    font: Theme.fonts.footnote
                    color: dismissButton.hovered ? Theme.colors.primaryText : Theme.colors.secondaryText
                }
                background: FocusRing {
                    control: dismissButton
                    cornerRadius: 4
                }
                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }
            TintedButton {
                objectName: "recoveryRescan"
                title: qsTr("Rescan")
                tint: Theme.colors.warning
                prominent: true
                onClicked: banner.resume()
            }
        }
    }
}
