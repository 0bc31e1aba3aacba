import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Issues

// One issue or privacy view on its own, as the screenshot harness and the
// view tests show it: at the results column's width, scrolling when taller
// than the window.
Rectangle {
    id: preview

    property IssueViewsPreviewModel model

    color: Theme.colors.windowBackground

    // The file's ids stay in scope inside its components (qmllint cannot tell).
    Component {
        id: issueList
        IssueDecisionListView { model: preview.model.issueList } // qmllint disable unqualified
    }
    Component {
        id: highlights
        PrivacySDKHighlightsView { model: preview.model.privacy } // qmllint disable unqualified
    }
    Component {
        id: inventory
        ThirdPartySDKInventoryView { model: preview.model.privacy } // qmllint disable unqualified
    }
    Component {
        id: frameworks
        FrameworksSectionView { model: preview.model.privacy } // qmllint disable unqualified
    }
    Component {
        id: missingManifests
        MissingManifestsSectionView { model: preview.model.privacy } // qmllint disable unqualified
    }
    Component {
        id: banner
        GenerateManifestBannerView {
            visible: preview.model.privacy.showsManifestBanner // qmllint disable unqualified
            onExportRequested: preview.model.privacy.exportManifest() // qmllint disable unqualified
        }
    }
    Component {
        id: suggestions
        SuggestionsSectionView { model: preview.model.privacy } // qmllint disable unqualified
    }
    Component {
        id: accessibility
        AccessibilityNutritionLabelsSectionView {
            model: preview.model.privacy // qmllint disable unqualified
            visible: preview.accessibilityPresent // qmllint disable unqualified
            showGuidance: preview.model.openDisclosures // qmllint disable unqualified
            showCriteria: preview.model.openDisclosures // qmllint disable unqualified
        }
    }
    Component {
        id: inspector
        BuildInspectorView {
            model: preview.model.privacy // qmllint disable unqualified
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
    readonly property bool accessibilityPresent: model.privacy.accessibility.present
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
            implicitHeight: loader.implicitHeight

            Loader {
                id: loader
                objectName: "previewLoader"
                width: parent.width
                height: implicitHeight
                sourceComponent: preview.components[preview.model.view] ?? null
            }
        }
    }
}
