import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane
import Quorvane.Foundation
import Quorvane.MainViews
import Quorvane.Results

// The scan column's own content below the header: the recovery banner and
// the idle content (readiness overview, drop zone, inline error card) or the
// scanning card.
ColumnLayout {
    id: column

    required property MainWindowModel model
    required property real sidePadding

    spacing: 24

    // The recovery banner moves in from the top and fades; "Dismiss"
    // lets it go with a 0.2 s ease-out, a rescan with the plain exit.
    // Under Reduce Motion it comes and goes at once.
    SlotTransition {
        id: recoverySlot
        objectName: "recoverySlot"
        Layout.fillWidth: true
        Layout.leftMargin: column.sidePadding
        Layout.rightMargin: column.sidePadding
        animated: !Motion.reduceMotion
        collapses: true
        enterDuration: 320
        shown: column.model.scan.hasPendingRecovery
        // The name stays on the banner while it leaves.
        property string fileName
        Binding on fileName {
            when: column.model.scan.hasPendingRecovery
            value: column.model.scan.pendingRecoveryFileName
            restoreMode: Binding.RestoreNone
        }

        RecoveryBannerView {
            objectName: "recoveryBanner"
            width: recoverySlot.width
            fileName: recoverySlot.fileName
            onResume: {
                recoverySlot.exitDuration = 280
                recoverySlot.exitEasing = Easing.InOutQuad
                column.model.resumeInterruptedScan()
            }
            onDismiss: {
                recoverySlot.exitDuration = 200
                recoverySlot.exitEasing = Easing.OutQuad
                column.model.dismissInterruptedScan()
            }
        }
    }

    // The work block.
    ColumnLayout {
        objectName: "workBlock"
        Layout.fillWidth: true
        Layout.bottomMargin: 48
        spacing: 24

        SubmissionReadinessOverview {
            objectName: "submission-readiness-overview"
            Layout.fillWidth: true
            Layout.leftMargin: column.sidePadding
            Layout.rightMargin: column.sidePadding
            visible: column.model.workBlock === "idle"
            criteriaVersion: column.model.criteriaVersion
            criteriaFreshnessLabel: column.model.criteria.freshnessLabel
            criteriaFreshnessIcon: column.model.criteria.freshnessIcon
            criteriaFreshnessTint: column.model.criteria.freshnessTint === "success"
                                   ? Theme.colors.successText : Theme.colors.amberForScheme
        }

        ColumnLayout {
            objectName: "idleGroup"
            Layout.fillWidth: true
            visible: column.model.workBlock === "idle"
            spacing: 16

            // The error card takes the drop zone's place, where the eye
            // goes after a drop (and in sight without scrolling).
            // The drop zone comes in from the bottom edge, fading in,
            // whenever it comes back on this screen (after a cancelled
            // scan, a closed error card, a reset).
            WindowLoader {
                id: dropZoneSlot
                objectName: "dropZoneSlot"
                model: column.model
                visible: !inlineErrorSlot.shown
                // A reset gives the drop zone a fresh start.
                Connections {
                    target: column.model.scan
                    function onDropZoneReset() {
                        dropZoneSlot.active = false
                        dropZoneSlot.active = true
                    }
                }
                opacity: dropZoneIn.frame.opacity
                transform: [dropZoneIn.zoom, dropZoneIn.shift]
                EnterTransition {
                    id: dropZoneIn
                    kind: Motion.SlideFromBottom
                    shown: dropZoneSlot.visible && dropZoneSlot.status === Loader.Ready
                    itemWidth: dropZoneSlot.width
                    itemHeight: dropZoneSlot.height
                }
                Layout.fillWidth: true
                Layout.leftMargin: column.sidePadding
                Layout.rightMargin: column.sidePadding
                sourceComponent: DropZoneView {
                    id: dropZone
                    readonly property MainWindowModel window: (parent as WindowLoader).model
                    objectName: "scan-drop-zone"
                    acceptDrop: urls => dropZone.window.scanDroppedFiles(urls)
                    onTapped: dropZone.window.chooseFile()
                    onTrySample: dropZone.window.scanSample()
                }
            }

            // The error card moves in from the top and fades, and
            // leaves the same way; at once under Reduce Motion.
            SlotTransition {
                id: inlineErrorSlot
                objectName: "inlineErrorSlot"
                Layout.fillWidth: true
                Layout.leftMargin: column.sidePadding
                Layout.rightMargin: column.sidePadding
                animated: !Motion.reduceMotion
                collapses: true
                enterDuration: 260
                shown: column.model.scan.hasError && !column.model.errorFloats
                // The text stays on the card while it leaves.
                property string error
                Binding on error {
                    when: column.model.scan.hasError
                    value: column.model.scan.errorMessage
                    restoreMode: Binding.RestoreNone
                }

                // At most 780 wide, centred in the slot.
                ErrorView {
                    objectName: "scan-inline-error-card"
                    width: Math.min(780, inlineErrorSlot.width)
                    x: (inlineErrorSlot.width - width) / 2
                    error: inlineErrorSlot.error
                    onNewScan: column.model.clearScan()
                    onDismiss: column.model.dismissError()
                }
            }
        }

        // A new card for every scan: its simulated progress starts afresh.
        // It comes in growing from its centre as it fades in.
        WindowLoader {
            id: scanningSlot
            objectName: "scanningCardSlot"
            model: column.model
            Layout.fillWidth: true
            Layout.leftMargin: column.sidePadding
            Layout.rightMargin: column.sidePadding
            active: column.model.workBlock === "scanning"
            visible: active
            opacity: scanningIn.frame.opacity
            transform: [scanningIn.zoom, scanningIn.shift]
            EnterTransition {
                id: scanningIn
                kind: Motion.ScaleFade
                shown: scanningSlot.visible && scanningSlot.status === Loader.Ready
                itemWidth: scanningSlot.width
                itemHeight: scanningSlot.height
            }
            sourceComponent: ScanningView {
                id: scanningCard
                readonly property MainWindowModel window: (parent as WindowLoader).model
                progress: scanningCard.window.scan.scanProgress
                scanLog: scanningCard.window.scan.scanLog
                scanStartTime: scanningCard.window.scan.scanStartTime
                onCancel: scanningCard.window.cancelScan()
            }
        }
    }
}
