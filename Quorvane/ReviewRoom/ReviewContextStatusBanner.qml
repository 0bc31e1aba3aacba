import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// The review-context status: the outcome of the last import (or of the
// reviewer-memo copy), its title and message in the success or the error
// tint, with its dismiss button. Shown while the screen state holds a
// message, in the review room and at the top of the lab; both read the
// same status, so both show the same banner.
SlotTransition {
    id: banner
    objectName: "reviewContextStatusBanner"

    required property ResultsScreenState screenState
    readonly property color tint: screenState.reviewContextStatusIsError ? Theme.colors.error : Theme.colors.successText

    shown: screenState.hasReviewContextStatus
    animated: true
    enterDuration: 220
    exitDuration: 180

    TintedPanel {
        width: banner.width
        implicitHeight: row.implicitHeight + 24
        height: implicitHeight
        tint: banner.tint
        fillDark: 0.13
        fillLight: 0.07
        strokeDark: 0.30
        strokeLight: 0.18
        // Title and message are read as one.
        Accessible.role: Accessible.AlertMessage
        Accessible.name: banner.screenState.reviewContextStatusTitle + ", " + banner.screenState.reviewContextStatusMessage

        RowLayout {
            id: row
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 8
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                symbolName: banner.screenState.reviewContextStatusIsError ? "exclamationmark.circle.fill" : "checkmark.circle.fill"
                color: banner.tint
                size: Theme.fonts.body.pixelSize + 2
                Accessible.ignored: true
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                StyledText {
                    objectName: "reviewContextStatusTitle"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: banner.screenState.reviewContextStatusTitle
                    textStyle: "subheadline"
                    weight: Font.DemiBold
                    color: banner.tint
                    wrapMode: Text.Wrap
                }
                // The message can be selected and copied.
                TextEdit {
                    objectName: "reviewContextStatusMessage"
                    Layout.fillWidth: true
                    text: banner.screenState.reviewContextStatusMessage
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    font: Theme.fonts.caption
                    color: Theme.colors.secondaryText
                    selectionColor: Theme.colors.accent
                    wrapMode: TextEdit.Wrap
                }
            }
            Item {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                SymbolIcon {
                    anchors.centerIn: parent
                    symbolName: "xmark"
                    color: Theme.colors.secondaryText
                    size: 12
                }
                PressArea {
                    objectName: "dismissImportStatus"
                    text: qsTr("Dismiss import status")
                    help: qsTr("Dismiss import status")
                    radius: 12
                    onClicked: banner.screenState.clearReviewContextStatus()
                }
            }
        }
    }
}
