import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// One issue or privacy view on its own, as the screenshot harness and the
// view tests show it: at the results column's width, scrolling when taller
// than the window.
Rectangle {
    id: preview

    property IssueViewsPreviewModel model

    color: Theme.colors.windowBackground

    Component {
        id: issueList
        IssueDecisionListView { model: preview.model.issueList }
    }
    Component {
        id: highlights
        PrivacySDKHighlightsView { model: preview.model.privacy }
    }
    Component {
        id: inventory
        ThirdPartySDKInventoryView { model: preview.model.privacy }
    }
    Component {
        id: frameworks
        FrameworksSectionView { model: preview.model.privacy }
    }
    Component {
        id: missingManifests
        MissingManifestsSectionView { model: preview.model.privacy }
    }
    Component {
        id: banner
        GenerateManifestBannerView {
            visible: preview.model.privacy.showsManifestBanner
            onExportRequested: preview.model.privacy.exportManifest()
        }
    }
    Component {
        id: suggestions
        SuggestionsSectionView { model: preview.model.privacy }
    }
    Component {
        id: accessibility
        AccessibilityNutritionLabelsSectionView {
            model: preview.model.privacy
            visible: model.accessibility.present === true
            showGuidance: preview.model.openDisclosures
            showCriteria: preview.model.openDisclosures
        }
    }
    Component {
        id: inspector
        BuildInspectorView {
            model: preview.model.privacy
            implicitHeight: 680
        }
    }

    readonly property var components: ({
        "issue-list": issueList,
        "privacy-highlights": highlights,
        "sdk-inventory": inventory,
        "frameworks": frameworks,
        "missing-manifests": missingManifests,
        "manifest-banner": banner,
        "suggestions": suggestions,
        "accessibility-labels": accessibility,
        "build-inspector": inspector
    })
    readonly property bool isSheet: model.view === "build-inspector"

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: holder.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Item {
            id: holder
            x: preview.isSheet ? Math.max(24, (scroller.width - 420) / 2) : 24
            y: 24
            width: preview.isSheet ? Math.min(420, scroller.width - 48) : Math.min(900, scroller.width - 48)
            implicitHeight: loader.item ? loader.item.implicitHeight : 0

            Loader {
                id: loader
                objectName: "previewLoader"
                width: parent.width
                height: item ? item.implicitHeight : 0
                sourceComponent: preview.components[preview.model.view] ?? null
            }
        }
    }
}
