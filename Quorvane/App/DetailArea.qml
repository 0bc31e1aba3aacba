import QtQuick
import QuorvaneDesignSystem
import Quorvane
import Quorvane.Foundation
import Quorvane.MainViews
import Quorvane.Results

// The scan screen's detail area: the themed background, the AI mode bar,
// the detail column (scan content or results) and the overlay error card.
Item {
    id: area
    objectName: "detailArea"

    required property MainWindowModel model
    readonly property real sidePadding: area.model.sidePadding(width)

    clip: true

    Component.onCompleted: area.model.showWelcomeGuideOnce()

    AppChromeBackground {
        anchors.fill: parent
    }

    AIModeBar {
        id: aiBar
        objectName: "aiModeBar"
        model: area.model.aiMode
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        z: 10
        visible: opacity > 0
        opacity: area.model.aiActive ? 1 : 0
        Behavior on opacity {
            enabled: !Motion.reduceMotion
            NumberAnimation { duration: Motion.duration(280); easing.type: Easing.OutCubic }
        }
    }

    // Through a loader: made in place with the area, the column's first
    // layout runs into a binding loop on its content height while the area
    // takes its size.
    WindowLoader {
        anchors.fill: parent
        model: area.model
        sidePadding: area.sidePadding
        sourceComponent: MainColumn {
            model: (parent as WindowLoader).model
            sidePadding: (parent as WindowLoader).sidePadding
        }
    }

    // The floating error card moves in from the top and fades, and leaves
    // the same way; at once under Reduce Motion.
    SlotTransition {
        id: overlaySlot
        objectName: "overlayErrorSlot"
        z: 30
        anchors.top: parent.top
        anchors.topMargin: area.model.overlayErrorTop
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(780, parent.width - 2 * 24)
        animated: !Motion.reduceMotion
        enterDuration: 260
        shown: area.model.scan.hasError && area.model.errorFloats
        // The text stays on the card while it leaves.
        property string error
        Binding on error {
            when: area.model.scan.hasError
            value: area.model.scan.errorMessage
            restoreMode: Binding.RestoreNone
        }
        Behavior on anchors.topMargin {
            enabled: !Motion.reduceMotion
            NumberAnimation { duration: Motion.duration(280); easing.type: Easing.OutCubic }
        }

        // The floating card lies over other content: an opaque plate keeps it legible.
        Rectangle {
            objectName: "overlayErrorPlate"
            width: overlayError.width
            height: overlayError.height
            radius: 20
            color: Theme.theme === "appleBlack" && Theme.dark ? "black" : Theme.colors.windowBackground
            border.width: 1
            border.color: Theme.colors.cardStroke(0.12)
        }

        ErrorView {
            id: overlayError
            objectName: "scan-error-card"
            width: overlaySlot.width
            error: overlaySlot.error
            // Over a result (a failed export or copy) the card offers no new
            // scan: the result stays, and the close button is the way on.
            showsNewScan: !area.model.hasResult
            onNewScan: area.model.clearScan()
            onDismiss: area.model.dismissError()
        }
    }
}
