import QtQuick
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Results

// The results screen on its own, for the screenshot harness: the window's
// background, the screen at the column's padding, and the states the
// fixture asks for (open cards, a severity filter, the change popover,
// the export toast, the review room's tab and its lab).
Item {
    id: preview

    required property ResultsPreviewModel model

    AppChromeBackground {
        anchors.fill: parent
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: view.implicitHeight + 48
        clip: true

        ResultsView {
            id: view
            x: preview.model.window.sidePadding(preview.width)
            y: 24
            width: preview.width - 2 * x
            model: preview.model.window
        }
    }

    // The states the fixture asks for (open cards, a severity filter, the
    // change popover, the export toast, the review room's tab and its lab).
    Component.onCompleted: preview.model.prepare(view.screen, view)

    // The lab's sheet opens once the screen is in its window.
    readonly property QtObject shownIn: preview.Window.window
    onShownInChanged: {
        if (preview.shownIn && preview.model.opensLab) {
            view.screenState.showReviewContextImporter = true
        }
    }
}
