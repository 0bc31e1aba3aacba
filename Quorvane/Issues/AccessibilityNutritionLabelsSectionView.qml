pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Issues

// What the build tells about Apple's Accessibility Nutrition Labels: the
// status, the signals found, the recommendations, the features that can be
// declared with Apple's next steps, the nine features' evaluation criteria
// and Apple's resources.
GlassCard {
    id: card

    property PrivacyViewsModel model
    property bool showGuidance: false
    property bool showCriteria: false
    readonly property accessibilityLabels labels: model.accessibility

    objectName: "accessibility-nutrition-labels"
    style: "document"

    component LinesBlock: ColumnLayout {
        id: block
        property string heading
        property var lines: []
        property string symbolName
        property color symbolColor
        readonly property int count: lineRepeater.count
        Layout.fillWidth: true
        spacing: 8
        StyledText {
            Layout.fillWidth: true
            text: block.heading
            textStyle: "subheadline"
            weight: Font.DemiBold
        }
        Repeater {
            id: lineRepeater
            model: block.lines
            delegate: RowLayout {
                id: line
                required property string modelData
                Layout.fillWidth: true
                spacing: 8
                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 2
                    symbolName: block.symbolName
                    color: block.symbolColor
                    size: Theme.fonts.caption.pixelSize + 2
                }
                StyledText {
                    Layout.fillWidth: true
                    text: line.modelData
                    textStyle: "subheadline"
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    component LinkButton: ControlButton {
        id: link
        property string address
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Link
        Accessible.description: qsTr("Opens Apple’s App Store Connect documentation in your default browser.")
        onClicked: card.model.openLink(address)
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        RowLayout {
            spacing: 8
            Accessible.role: Accessible.Heading
            Accessible.name: qsTr("Accessibility Nutrition Labels")
            SymbolIcon {
                symbolName: "accessibility"
                color: Theme.colors.info
                size: Theme.fonts.title3.pixelSize + 2
            }
            StyledText {
                text: qsTr("Accessibility Nutrition Labels")
                textStyle: "title3"
            }
        }
        StyledText {
            Layout.fillWidth: true
            text: qsTr("Accessibility Nutrition Labels help users learn if an app will be accessible to them before they download. You declare supported features in App Store Connect.")
            textStyle: "subheadline"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
        StyledText {
            Layout.fillWidth: true
            text: qsTr("Quorvane only detects build-time signals (e.g. Dark Interface from Info.plist). VoiceOver, Voice Control, Larger Text, and other features require manual evaluation and must be indicated in App Store Connect.")
            textStyle: "caption"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
        StatusBadge {
            objectName: "accessibilityStatus"
            icon: card.labels.good ? "checkmark.circle.fill" : "exclamationmark.triangle.fill"
            text: card.labels.good ? qsTr("No issues detected") : qsTr("Recommendations below")
            status: card.labels.good ? "success" : "warning"
        }
        LinesBlock {
            objectName: "accessibilitySignals"
            visible: count > 0
            heading: qsTr("Signals detected from this build")
            lines: card.labels.detectedSignals
            symbolName: "checkmark.circle.fill"
            symbolColor: Theme.colors.successText
        }
        LinesBlock {
            objectName: "accessibilityRecommendations"
            visible: count > 0
            heading: qsTr("Recommendations")
            lines: card.labels.recommendations
            symbolName: "lightbulb.fill"
            symbolColor: Theme.colors.amberForScheme
        }

        FullWidthDisclosureSection {
            objectName: "accessibilityGuidance"
            Layout.fillWidth: true
            title: qsTr("Features you can declare in App Store Connect")
            expanded: card.showGuidance
            onToggled: card.showGuidance = !card.showGuidance

            StyledText {
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: qsTr("VoiceOver, Voice Control, Larger Text, Dark Interface, Differentiate Without Color Alone, Sufficient Contrast, Reduced Motion, Captions, Audio Descriptions")
                textStyle: "caption"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            StyledText {
                text: qsTr("Next steps (from Apple)")
                textStyle: "caption"
                weight: Font.DemiBold
            }
            Repeater {
                model: [qsTr("Identify your app's common tasks (first launch, login, purchase, settings + primary functionality). Users must be able to complete all common tasks using each feature you indicate."),
                        qsTr("Audit your app per device (iPhone, iPad, Mac, etc.) and evaluate each Accessibility Nutrition Labels feature against Apple's evaluation criteria."),
                        qsTr("In App Store Connect: Manage Accessibility Nutrition Labels for each app version and device. Add an accessibility URL to share more details (optional).")]
                delegate: RowLayout {
                    id: step
                    required property string modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 8
                    StyledText {
                        Layout.alignment: Qt.AlignTop
                        text: (step.index + 1) + "."
                        textStyle: "caption"
                        weight: Font.DemiBold
                        color: Theme.colors.info
                    }
                    StyledText {
                        Layout.fillWidth: true
                        text: step.modelData
                        textStyle: "caption"
                        wrapMode: Text.Wrap
                    }
                }
            }
            StyledText {
                Layout.fillWidth: true
                text: qsTr("Apple does not assign a score. You indicate support (Yes/No) per feature in App Store Connect after meeting the evaluation criteria.")
                textStyle: "caption"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }

        FullWidthDisclosureSection {
            objectName: "accessibilityCriteria"
            Layout.fillWidth: true
            title: qsTr("Evaluation criteria (Apple)")
            expanded: card.showCriteria
            onToggled: card.showCriteria = !card.showCriteria

            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 0
                Repeater {
                    id: featureRepeater
                    model: card.model.accessibilityFeatures
                    delegate: ColumnLayout {
                        id: feature
                        required property string name
                        required property bool buildTimeCheckable
                        required property string chipText
                        required property string criteriaURL
                        required property string linkLabel
                        required property int index
                        objectName: "feature-" + name
                        Layout.fillWidth: true
                        spacing: 4
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            StyledText {
                                Layout.fillWidth: true
                                text: feature.name
                                textStyle: "caption"
                                weight: Font.DemiBold
                                wrapMode: Text.Wrap
                            }
                            CapsuleBadge {
                                objectName: "featureChip"
                                Layout.alignment: Qt.AlignTop
                                text: feature.chipText
                                tint: feature.buildTimeCheckable ? Theme.colors.successText
                                                                            : Theme.colors.secondaryText
                                fillOpacity: feature.buildTimeCheckable ? 0.14 : (Theme.dark ? 0.2 : 0.1)
                                verticalPadding: 3
                            }
                        }
                        LinkButton {
                            objectName: "criteriaLink"
                            visible: feature.criteriaURL.length > 0
                            address: feature.criteriaURL
                            Accessible.name: feature.linkLabel
                            implicitWidth: implicitContentWidth
                            implicitHeight: implicitContentHeight
                            contentItem: RowLayout {
                                spacing: 3
                                StyledText {
                                    text: qsTr("Criteria")
                                    textStyle: "caption2"
                                    weight: Font.Medium
                                    color: Theme.colors.accent
                                }
                                SymbolIcon {
                                    symbolName: "arrow.up.forward"
                                    color: Theme.colors.accent
                                    size: Theme.fonts.caption2.pixelSize
                                }
                            }
                            background: null
                        }
                        Rectangle {
                            objectName: "featureDivider"
                            visible: feature.index < featureRepeater.count - 1
                            Layout.fillWidth: true
                            Layout.topMargin: 8
                            Layout.bottomMargin: 8
                            implicitHeight: 1
                            color: Tones.alpha(Theme.colors.primaryText, Tones.pick(0.1, 0.11))
                        }
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 4
            StyledText {
                text: qsTr("Apple resources").toUpperCase()
                textStyle: "caption"
                weight: Font.DemiBold
                font.letterSpacing: 0.5
                color: Theme.colors.secondaryText
            }
            Rectangle {
                objectName: "appleResources"
                Layout.fillWidth: true
                implicitHeight: resources.implicitHeight
                radius: 8
                color: Theme.materialFill(Theme.scheme, "regular")
                border.width: 1
                border.color: Tones.overlay(0.27, 0.189)
                clip: true
                ColumnLayout {
                    id: resources
                    width: parent.width
                    spacing: 0
                    Repeater {
                        model: card.model.accessibilityResources
                        delegate: ColumnLayout {
                            id: resource
                            required property string title
                            required property string url
                            required property int index
                            Layout.fillWidth: true
                            spacing: 0
                            Rectangle {
                                visible: resource.index > 0
                                Layout.fillWidth: true
                                implicitHeight: 1
                                color: Tones.alpha(Theme.colors.primaryText, Tones.pick(0.11, 0.11))
                            }
                            LinkButton {
                                id: resourceLink
                                objectName: "resourceLink-" + resource.index
                                Layout.fillWidth: true
                                address: resource.url
                                Accessible.name: resource.title
                                leftPadding: 12
                                rightPadding: 12
                                topPadding: 10
                                bottomPadding: 10
                                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                                background: Rectangle {
                                    color: resourceLink.hovered ? Tones.alpha(Theme.colors.primaryText, Tones.pick(0.05, 0.04))
                                                                : "transparent"
                                    border.width: 0
                                    border.color: Tones.alpha(Theme.colors.accent, 0.6)
                                }
                                contentItem: RowLayout {
                                    spacing: 12
                                    StyledText {
                                        Layout.fillWidth: true
                                        text: resource.title
                                        textStyle: "subheadline"
                                        elide: Text.ElideRight
                                    }
                                    SymbolIcon {
                                        symbolName: "arrow.up.forward"
                                        color: Theme.colors.secondaryText
                                        size: Theme.fonts.caption.pixelSize + 1
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
