pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Issues
import Quorvane.Results

// "Details": the App Store, Privacy & SDKs and Build cards, each shown
// only when it has something to show, all closed at first; any number of
// them may be open at once.
GlassCard {
    id: block
    objectName: "detailsBlock"

    required property ResultsScreenModel screen
    readonly property ResultsScreenState screenState: screen.state
    readonly property sectionPlan plan: screen.sections

    style: "document"

    ColumnLayout {
        width: parent.width
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon {
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                symbolName: "sidebar.squares.leading"
                color: Theme.colors.info
                size: Theme.fonts.headline.pixelSize + 5
            }
            StyledText {
                Layout.fillWidth: true
                text: qsTr("Details")
                textStyle: "headline"
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            ExpandableSection {
                objectName: "deep-section-appstore"
                Layout.fillWidth: true
                visible: block.plan.appStore
                title: qsTr("App Store")
                symbolName: "storefront.fill"
                expanded: block.screenState.showAppStoreSection
                animated: block.screenState.sectionAnimated
                onToggled: block.screenState.toggleSection("appStore")
                body: Component {
                    ColumnLayout {
                        width: parent.width
                        spacing: 32
                        AppStoreSubmissionDeepView {
                            Layout.fillWidth: true
                            visible: block.plan.deepChecks
                            screen: block.screen
                        }
                        AppStoreReadinessView {
                            Layout.fillWidth: true
                            screen: block.screen
                        }
                    }
                }
            }

            ExpandableSection {
                objectName: "deep-section-privacy"
                Layout.fillWidth: true
                visible: block.plan.privacy
                title: qsTr("Privacy & SDKs")
                symbolName: "lock.shield.fill"
                expanded: block.screenState.showPrivacySection
                animated: block.screenState.sectionAnimated
                onToggled: block.screenState.toggleSection("privacy")
                body: Component {
                    ColumnLayout {
                        width: parent.width
                        spacing: 32
                        PrivacySDKHighlightsView {
                            Layout.fillWidth: true
                            visible: block.plan.privacyHighlights
                            model: block.screen.privacyViews
                        }
                        ThirdPartySDKInventoryView {
                            Layout.fillWidth: true
                            visible: block.plan.sdkInventory
                            model: block.screen.privacyViews
                        }
                        FrameworksSectionView {
                            Layout.fillWidth: true
                            visible: block.plan.frameworks
                            model: block.screen.privacyViews
                        }
                        MissingManifestsSectionView {
                            Layout.fillWidth: true
                            visible: block.plan.missingManifests
                            model: block.screen.privacyViews
                        }
                        GenerateManifestBannerView {
                            Layout.fillWidth: true
                            visible: block.plan.manifestBanner
                            onExportRequested: block.screen.exportPrivacyManifest()
                        }
                    }
                }
            }

            ExpandableSection {
                objectName: "deep-section-build"
                Layout.fillWidth: true
                visible: block.plan.build
                title: qsTr("Build")
                symbolName: "wrench.and.screwdriver.fill"
                expanded: block.screenState.showBuildSection
                animated: block.screenState.sectionAnimated
                onToggled: block.screenState.toggleSection("build")
                body: Component {
                    ColumnLayout {
                        width: parent.width
                        spacing: 32
                        AppSizeAndPlatformView {
                            Layout.fillWidth: true
                            visible: block.plan.sizeAndPlatform
                            screen: block.screen
                        }
                        SuggestionsSectionView {
                            Layout.fillWidth: true
                            visible: block.plan.suggestions
                            model: block.screen.privacyViews
                        }
                        AccessibilityNutritionLabelsSectionView {
                            Layout.fillWidth: true
                            visible: block.plan.nutritionLabels
                            model: block.screen.privacyViews
                        }
                        ScanPerformanceView {
                            Layout.fillWidth: true
                            visible: block.plan.performance
                            screen: block.screen
                        }
                    }
                }
            }
        }
    }
}
