import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The outcome of a review-context import or copy: the title and message in
// the success or the error tint. Shown while the screen state holds a
// message; the review room's own controls set and clear it.
SlotTransition {
    id: banner
    objectName: "reviewContextStatusBanner"

    required property ResultsScreenState screenState
    readonly property color tint: screenState.reviewContextStatusIsError ? Theme.colors.error : Theme.colors.successText

    shown: screenState.hasReviewContextStatus
    animated: true

    TintedPanel {
        width: banner.width
        implicitHeight: row.implicitHeight + 24
        height: implicitHeight
        tint: banner.tint
        fillDark: 0.13
        fillLight: 0.07
        strokeDark: 0.30
        strokeLight: 0.18
        Accessible.role: Accessible.StaticText
        Accessible.name: banner.screenState.reviewContextStatusTitle + ". " + banner.screenState.reviewContextStatusMessage

        RowLayout {
            id: row
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 8
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                symbolName: banner.screenState.reviewContextStatusIsError ? "exclamationmark.triangle.fill" : "checkmark.circle.fill"
                color: banner.tint
                size: Theme.fonts.subheadline.pixelSize + 4
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                ResultsText {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: banner.screenState.reviewContextStatusTitle
                    textStyle: "subheadline"
                    weight: Font.DemiBold
                    color: banner.tint
                    wrapMode: Text.Wrap
                }
                ResultsText {
                    objectName: "reviewContextStatusMessage"
                    Layout.fillWidth: true
                    text: banner.screenState.reviewContextStatusMessage
                    textStyle: "caption"
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
