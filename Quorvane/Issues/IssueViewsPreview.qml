pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QuorvaneDesignSystem
import Quorvane.Issues

// One issue or privacy view on its own, as the screenshot harness and the
// view tests show it: at the results column's width, scrolling when taller
// than the window.
Rectangle {
    id: preview

    property IssueViewsPreviewModel model

    color: Theme.colors.windowBackground

    readonly property bool accessibilityPresent: model.privacy.accessibility.present
    readonly property bool isSheet: model.view === "build-inspector"

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: holder.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: size < 1 ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        // The chosen view alone: each view is made only while it is the
        // one shown.
        Column {
            id: holder
            objectName: "previewHolder"
            x: preview.isSheet ? Math.max(24, (scroller.width - 420) / 2) : 24
            y: 24
            width: preview.isSheet ? Math.min(420, scroller.width - 48) : Math.min(900, scroller.width - 48)

            Repeater {
                model: preview.model.view === "issue-list" ? 1 : 0
                IssueDecisionListView {
                    width: holder.width
                    model: preview.model.issueList
                }
            }
            Repeater {
                model: preview.model.view === "privacy-highlights" ? 1 : 0
                PrivacySDKHighlightsView {
                    width: holder.width
                    model: preview.model.privacy
                }
            }
            Repeater {
                model: preview.model.view === "sdk-inventory" ? 1 : 0
                ThirdPartySDKInventoryView {
                    width: holder.width
                    model: preview.model.privacy
                }
            }
            Repeater {
                model: preview.model.view === "frameworks" ? 1 : 0
                FrameworksSectionView {
                    width: holder.width
                    model: preview.model.privacy
                }
            }
            Repeater {
                model: preview.model.view === "missing-manifests" ? 1 : 0
                MissingManifestsSectionView {
                    width: holder.width
                    model: preview.model.privacy
                }
            }
            Repeater {
                model: preview.model.view === "manifest-banner" ? 1 : 0
                GenerateManifestBannerView {
                    width: holder.width
                    visible: preview.model.privacy.showsManifestBanner
                    onExportRequested: preview.model.privacy.exportManifest()
                }
            }
            Repeater {
                model: preview.model.view === "suggestions" ? 1 : 0
                SuggestionsSectionView {
                    width: holder.width
                    model: preview.model.privacy
                }
            }
            Repeater {
                model: preview.model.view === "accessibility-labels" ? 1 : 0
                AccessibilityNutritionLabelsSectionView {
                    width: holder.width
                    model: preview.model.privacy
                    visible: preview.accessibilityPresent
                    showGuidance: preview.model.openDisclosures
                    showCriteria: preview.model.openDisclosures
                }
            }
            Repeater {
                model: preview.model.view === "build-inspector" ? 1 : 0
                BuildInspectorView {
                    width: holder.width
                    model: preview.model.privacy
                    implicitHeight: 680
                }
            }
        }
    }
}
