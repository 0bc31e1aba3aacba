pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Issues
import Quorvane.ReviewRoom
import Quorvane.Results
import Quorvane.Scan

// The results screen: one finished scan from its file name down to the
// Details block, with the build-inspector and review-context sheets, the
// alerts and the Ctrl+1 shortcut. Its states live in its model's state
// object, shared with the review room.
ColumnLayout {
    id: results
    objectName: "scan-results-panel"

    required property ScanActions model
    readonly property ResultsScreenModel screen: screenModel
    readonly property ResultsScreenState screenState: screenModel.state

    spacing: 24

    ResultsScreenModel {
        id: screenModel
        window: results.model
    }
    Binding {
        target: screenModel.state
        property: "reduceMotion"
        value: Motion.reduceMotion
    }
    Component.onCompleted: screenModel.appear()

    Shortcut {
        objectName: "resultsInspectorShortcut"
        sequence: "Ctrl+1"
        context: Qt.WindowShortcut
        onActivated: results.screenState.toggleInspector()
    }

    // 1. The scanned file.
    FileNameSectionView {
        Layout.fillWidth: true
        visible: results.screen.hasFileName
        screen: results.screen
    }

    // 2. The criteria snapshot and what changed since the last scan.
    CriteriaAndChangeRow {
        Layout.fillWidth: true
        visible: results.screen.criteriaBadge.shown || results.screen.scanDiff.shown
        screen: results.screen
    }

    // 3. The export status: the progress card, then the toast.
    SlotTransition {
        id: exportProgressSlot
        objectName: "exportProgressSlot"
        Layout.fillWidth: true
        shown: results.screen.isExportingPDF
        animated: true
        // Made each time an export starts, so its bar fills from empty.
        Repeater {
            model: exportProgressSlot.present ? 1 : 0
            delegate: ExportingPDFView {
                width: parent.width
            }
        }
    }
    SlotTransition {
        objectName: "exportToastSlot"
        Layout.fillWidth: true
        shown: results.screenState.showExportSuccessToast
        animated: results.screenState.toastAnimated
        enterDuration: 180
        exitDuration: 220
        ExportSuccessToast {
            width: parent.width
            screenState: results.screenState
        }
    }

    // 4. The verdict.
    SubmissionVerdictView {
        Layout.fillWidth: true
        values: results.screen.hero
    }

    // 5. After the built-in sample: the way to one's own build.
    SampleScanNextActionCard {
        Layout.fillWidth: true
        visible: results.screen.isSyntheticSampleResult
        screen: results.screen
    }

    // 6. The Review Room and 7. the Details block follow once the verdict
    // has been drawn (at once in a picture).
    Repeater {
        model: results.screen.restReady ? 1 : 0
        delegate: GlassCard {
            objectName: "review-room"
            Layout.fillWidth: true
            visible: results.screen.hasResult
            style: "document"
            // A group without a name of its own: its heading says it.
            Accessible.role: Accessible.Grouping

            ReviewRoomContent {
                objectName: "review-room-anchor"
                width: parent.width
                model: results.screen.reviewRoom
                commands: results.model.commands
            }
        }
    }

    // The Details block is revealed a moment after the result arrives.
    Repeater {
        model: results.screen.restReady ? 1 : 0
        delegate: DetailsBlock {
            Layout.fillWidth: true
            visible: results.screen.sections.any
            screen: results.screen
            opacity: results.screenState.revealSecondaryContent ? 1 : 0
            transform: Translate {
                y: results.screenState.revealSecondaryContent ? 0 : 8
                Behavior on y {
                    enabled: results.screenState.revealAnimated && !Motion.reduceMotion
                    NumberAnimation { duration: Motion.duration(420); easing.type: Easing.OutCubic }
                }
            }
            Behavior on opacity {
                enabled: results.screenState.revealAnimated && !Motion.reduceMotion
                NumberAnimation { duration: Motion.duration(420); easing.type: Easing.OutCubic }
            }
        }
    }

    // The bottom margin of the screen (with the column's spacing, 32). It
    // holds the sheets and alerts, made with the blocks below the verdict.
    Item {
        Layout.preferredHeight: 8
        Layout.fillWidth: true

        Repeater {
            model: results.screen.restReady ? 1 : 0
            delegate: Item {
                // The "Build Info" sheet.
                ThemedDialog {
                    id: inspectorSheet
                    objectName: "buildInspectorSheet"
                    readonly property real roomWidth: results.Window.width - 2 * Theme.spacing.xl
                    readonly property real roomHeight: results.Window.height - 2 * Theme.spacing.xl
                    width: results.screen.sheetExtent(360, 420, 520, roomWidth)
                    // At least 520, 680 when there is room, never off the window.
                    height: results.screen.sheetExtent(520, 680, -1, roomHeight)
                    padding: 0
                    visible: results.screenState.showInspector
                    onClosed: results.screenState.closeInspector()

                    BuildInspectorView {
                        id: inspectorView
                        anchors.fill: parent
                        model: results.screen.privacyViews
                        onCloseRequested: results.screenState.closeInspector()
                    }
                    // The modal sheet holds the window's shortcuts back; Ctrl+1 closes it
                    // as it opened it.
                    Shortcut {
                        objectName: "resultsInspectorSheetShortcut"
                        sequence: "Ctrl+1"
                        enabled: inspectorSheet.visible
                        onActivated: results.screenState.toggleInspector()
                    }
                }

                // The Review Context Lab sheet.
                ThemedDialog {
                    id: labSheet
                    objectName: "reviewContextLabSheet"
                    readonly property real roomWidth: results.Window.width - 2 * Theme.spacing.xl
                    readonly property real roomHeight: results.Window.height - 2 * Theme.spacing.xl
                    width: results.screen.sheetExtent(860, 940, 1040, roomWidth)
                    // As high as its content, up to 860, never off the window.
                    height: results.screen.sheetExtent(0, labContent.implicitHeight, 860, roomHeight)
                    padding: 0
                    visible: results.screenState.showReviewContextImporter
                    onClosed: results.screenState.showReviewContextImporter = false

                    ReviewContextLabContent {
                        id: labContent
                        anchors.fill: parent
                        model: results.screen.reviewRoom
                        onCloseRequested: results.screenState.showReviewContextImporter = false
                    }
                }

                // The six confirmations of the export and copy actions.
                AlertDialog {
                    acceptTitle: qsTr("OK")
                    objectName: "checklistCopiedAlert"
                    title: qsTr("Submission checklist copied")
                    visible: results.screenState.showChecklistCopiedAlert
                    onClosed: results.screenState.showChecklistCopiedAlert = false
                }
                AlertDialog {
                    acceptTitle: qsTr("OK")
                    objectName: "jsonCopiedAlert"
                    title: qsTr("JSON Copied")
                    message: qsTr("The scan result has been copied to clipboard as JSON")
                    visible: results.screenState.showJSONCopiedAlert
                    onClosed: results.screenState.showJSONCopiedAlert = false
                }
                AlertDialog {
                    acceptTitle: qsTr("OK")
                    objectName: "remediationSavedAlert"
                    title: qsTr("Saved")
                    message: qsTr("Add it to your repository and reference it from your assistant or pull request.")
                    visible: results.screenState.showRemediationSavedAlert
                    onClosed: results.screenState.showRemediationSavedAlert = false
                }
                AlertDialog {
                    acceptTitle: qsTr("OK")
                    objectName: "remediationCopiedAlert"
                    title: qsTr("Copied")
                    message: qsTr("Paste next to Xcode or into your chat: then apply the checklist.")
                    visible: results.screenState.showRemediationCopiedAlert
                    onClosed: results.screenState.showRemediationCopiedAlert = false
                }
                AlertDialog {
                    acceptTitle: qsTr("OK")
                    objectName: "machineJSONCopiedAlert"
                    title: qsTr("JSON copied")
                    message: qsTr("Paste into a pipeline script, a metrics prompt, or jq.")
                    visible: results.screenState.showMachineJSONCopiedAlert
                    onClosed: results.screenState.showMachineJSONCopiedAlert = false
                }
                AlertDialog {
                    acceptTitle: qsTr("OK")
                    objectName: "submissionPackSavedAlert"
                    partName: "submissionPackSavedAlert"
                    title: qsTr("Submission Pack saved")
                    message: qsTr("Quorvane wrote REVIEW_ROOM.md, reviewer notes, fix plan, metadata checklist, machine JSON and SARIF.")
                    visible: results.screenState.showSubmissionPackSavedAlert
                    onClosed: results.screenState.showSubmissionPackSavedAlert = false
                }
            }
        }
    }
}
