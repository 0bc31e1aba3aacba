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
    readonly property var options: model.options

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

    Component.onCompleted: {
        view.screen.appear()
        const state = view.screenState
        for (const section of preview.options.expand ?? []) {
            state.toggleSection(section)
        }
        if (preview.options.openScanDiff === true) {
            state.openScanDiffDetails()
        }
        if (preview.options.showToast === true) {
            state.showExportSuccess()
        }
        // The review room: its tab, the lab and the scenario chosen in it.
        if ((preview.options.reviewRoomTab ?? "").length > 0) {
            state.selectedReviewRoomTab = preview.options.reviewRoomTab
        }
        if ((preview.options.selectedScenario ?? "").length > 0) {
            state.selectedReviewContextScenario = preview.options.selectedScenario
        }
        if (preview.options.showEvidence === true) {
            state.showReviewGateEvidence = true
        }
        if ((preview.options.deepCheckFilter ?? "").length > 0) {
            const card = preview.findChild(view, "appStoreDeepChecks")
            if (card) {
                card.selectedSeverityFilter = preview.options.deepCheckFilter
            }
        }
    }

    // The lab's sheet opens once the screen is in its window.
    readonly property var shownIn: preview.Window.window
    onShownInChanged: {
        if (preview.shownIn && preview.options.openLab === true) {
            view.screenState.showReviewContextImporter = true
        }
    }

    function findChild(item: Item, name: string): Item {
        if (item.objectName === name)
            return item
        for (let index = 0; index < item.children.length; ++index) {
            const found = preview.findChild(item.children[index], name)
            if (found)
                return found
        }
        return null
    }
}
