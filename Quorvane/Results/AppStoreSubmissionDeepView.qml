pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Results

// "App Store submission deep checks": every icon, Info.plist and review
// finding in fourteen categories, with a readiness gauge, the counts and a
// severity filter that everything on the card follows.
GlassCard {
    id: card
    objectName: "appStoreDeepChecks"

    required property ResultsScreenModel screen
    // "" (all), "error", "warning" or "info"; starts at all.
    property string selectedSeverityFilter: ""
    readonly property deepChecksValues checks: screen.deepChecks(selectedSeverityFilter)
    readonly property color scoreColor: Tones.tone(checks.scoreTone)

    style: "liquid"
    cornerRadius: 24
    material: "ultraThin"
    contentPadding: 32

    ColumnLayout {
        id: body
        width: parent.width
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon {
                objectName: "deepChecksSymbol"
                symbolName: "shield.lefthalf.filled.badge.checkmark"
                color: card.scoreColor
                size: Theme.fonts.title3.pixelSize + 5
            }
            StyledText {
                Layout.fillWidth: true
                text: qsTr("App Store submission deep checks")
                textStyle: "title3"
                wrapMode: Text.Wrap
            }
        }

        DeepCheckScoreBadge {
            objectName: "deepChecksScore"
            score: card.checks.score
            tint: card.scoreColor
            title: card.checks.scoreTitle
        }

        SeverityPicker {
            objectName: "deepChecksFilter"
            Layout.fillWidth: true
            Layout.maximumWidth: 420
            label: qsTr("Severity")
            value: card.selectedSeverityFilter
            allTitle: qsTr("All")
            errorsTitle: qsTr("Errors")
            warningsTitle: qsTr("Warnings")
            infoTitle: qsTr("Info")
            onPicked: value => card.selectedSeverityFilter = value
        }

        // The three counts share a row while their labels fit whole, and
        // stand one under the other when they would be cut: decided from the
        // card's width (which the counts' own layout never changes), so the
        // card settles in one pass.
        GridLayout {
            id: counts
            objectName: "deepChecksCounts"
            Layout.fillWidth: true
            readonly property real widest: Math.max(errorCount.implicitWidth, warningCount.implicitWidth,
                                                    infoCount.implicitWidth)
            columns: 3 * widest + 2 * columnSpacing <= body.width ? 3 : 1
            columnSpacing: 12
            rowSpacing: 8
            DeepCheckStatBadge {
                id: errorCount
                objectName: "deepChecksErrorCount"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                count: card.checks.errorCount
                label: qsTr("critical")
                tint: Theme.colors.error
                symbolName: "xmark.octagon.fill"
            }
            DeepCheckStatBadge {
                id: warningCount
                objectName: "deepChecksWarningCount"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                count: card.checks.warningCount
                label: qsTr("warnings")
                tint: Theme.colors.amberForScheme
                symbolName: "exclamationmark.triangle.fill"
            }
            DeepCheckStatBadge {
                id: infoCount
                objectName: "deepChecksInfoCount"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                count: card.checks.infoCount
                label: qsTr("tips")
                tint: Theme.colors.info
                symbolName: "info.circle.fill"
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.colors.cardStroke(0.12)
            opacity: Theme.dark ? 0.35 : 0.5
        }

        ColumnLayout {
            objectName: "deepChecksCategories"
            Layout.fillWidth: true
            spacing: 12
            Repeater {
                model: card.checks.sections
                delegate: DeepCheckCategorySection {
                    required property deepCheckGroup modelData
                    Layout.fillWidth: true
                    objectName: "deepCheckCategory-" + modelData.id
                    section: modelData
                    screen: card.screen
                }
            }
        }
    }
}
