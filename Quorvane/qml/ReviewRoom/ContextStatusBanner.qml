import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The review-context status: title and message of the last import (or of
// the reviewer-memo copy), green or red, with its dismiss button.
Rectangle {
    id: banner

    required property ReviewRoomModel model
    readonly property color tone: banner.model.statusIsError ? Theme.colors.error : Theme.colors.successText

    objectName: "reviewContextStatusBanner"
    visible: banner.model.hasStatus
    implicitHeight: row.implicitHeight + 24
    radius: 12
    color: Qt.rgba(tone.r, tone.g, tone.b, Theme.dark ? 0.13 : 0.07)
    border.width: 1
    border.color: Qt.rgba(tone.r, tone.g, tone.b, Theme.dark ? 0.30 : 0.18)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: banner.model.statusTitle + ", " + banner.model.statusMessage

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        SymbolIcon {
            Layout.alignment: Qt.AlignTop
            symbolName: banner.model.statusIsError ? "exclamationmark.circle.fill" : "checkmark.circle.fill"
            color: banner.tone
            size: Theme.fonts.body.pixelSize + 2
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                objectName: "reviewContextStatusTitle"
                Layout.fillWidth: true
                text: banner.model.statusTitle
                textFormat: Text.PlainText
                font.family: Theme.fonts.subheadline.family
                font.pixelSize: Theme.fonts.subheadline.pixelSize
                font.weight: Font.DemiBold
                color: banner.tone
                wrapMode: Text.Wrap
            }
            TextEdit {
                objectName: "reviewContextStatusMessage"
                Layout.fillWidth: true
                text: banner.model.statusMessage
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                font: Theme.fonts.caption
                color: Theme.colors.secondaryText
                wrapMode: TextEdit.Wrap
            }
        }
        MouseArea {
            objectName: "dismissImportStatus"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            cursorShape: Qt.PointingHandCursor
            Accessible.role: Accessible.Button
            Accessible.name: Strings.text("Dismiss import status")
            onClicked: banner.model.dismissStatus()
            SymbolIcon {
                anchors.centerIn: parent
                symbolName: "xmark"
                color: Theme.colors.secondaryText
                size: 12
            }
        }
    }
}
