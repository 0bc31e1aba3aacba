pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Results

// "App Store Readiness": what to fix before submission and which checks
// passed (without the subjects the deep checks show), the entitlements and
// the languages found in the binary.
GlassCard {
    id: card
    objectName: "appStoreReadiness"

    required property ResultsScreenModel screen
    readonly property readinessValues readiness: screen.readiness

    style: "liquid"
    cornerRadius: 24
    material: "ultraThin"
    contentPadding: 24

    ColumnLayout {
        width: parent.width
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                implicitWidth: 42
                implicitHeight: 42
                radius: 14
                color: Tones.alpha(Theme.colors.info, Theme.dark ? 0.18 : 0.12)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbolName: "checklist"
                    color: Theme.colors.info
                    size: Theme.fonts.body.pixelSize + 6
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                StyledText {
                    text: qsTr("App Store Readiness")
                    textStyle: "headline"
                }
                StyledText {
                    objectName: "readinessCount"
                    text: card.readiness.count
                    textStyle: "caption"
                    weight: Font.DemiBold
                    color: Theme.colors.secondaryText
                }
            }
        }

        ReadinessList {
            objectName: "readinessToFix"
            Layout.fillWidth: true
            visible: card.screen.readinessToFix.count > 0
            label: qsTr("To fix before submission")
            tint: Theme.colors.amberForScheme
            symbolName: "hammer.fill"
            rows: card.screen.readinessToFix
        }
        ReadinessList {
            objectName: "readinessPassed"
            Layout.fillWidth: true
            visible: card.screen.readinessPassed.count > 0
            label: qsTr("Checks passed")
            tint: Theme.colors.success
            symbolName: "checkmark"
            rows: card.screen.readinessPassed
        }

        ColumnLayout {
            objectName: "readinessEntitlements"
            Layout.fillWidth: true
            visible: card.readiness.entitlements.length > 0
            spacing: 8
            SectionLabel {
                label: qsTr("Entitlements")
                color: Theme.colors.secondaryText
            }
            FlowLayout {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: card.readiness.entitlements
                    delegate: Rectangle {
                        id: chip
                        required property string modelData
                        implicitWidth: Math.min(chipText.implicitWidth + 16, card.availableWidth)
                        implicitHeight: chipText.implicitHeight + 8
                        radius: height / 2
                        color: Tones.alpha(Theme.colors.primaryText, Theme.dark ? 0.1 : 0.06)
                        border.width: 1
                        border.color: Tones.overlay(0.18, 0.126)
                        StyledText {
                            id: chipText
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, chip.width - 16)
                            text: chip.modelData
                            textStyle: "caption"
                            weight: Font.Medium
                            elide: Text.ElideMiddle
                        }
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "readinessLanguage"
            Layout.fillWidth: true
            visible: card.readiness.language.length > 0
            spacing: 8
            SectionLabel {
                label: qsTr("Language (binary)")
                color: Theme.colors.info
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: languageText.implicitHeight + 24
                radius: 16
                color: Tones.alpha(Theme.colors.primaryText, Theme.dark ? 0.07 : 0.04)
                border.width: 1
                border.color: Tones.overlay(0.15, 0.105)
                StyledText {
                    id: languageText
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    text: card.readiness.language
                    textStyle: "subheadline"
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
