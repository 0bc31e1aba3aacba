pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.MainViews

// One main-window view on the themed backdrop, for the screenshot harness
// and the view tests (see MainViewPreviews.hpp for the fixture's fields).
Item {
    id: preview
    objectName: "mainViewPreview"

    required property MainViewPreviewModel model

    implicitWidth: 720
    implicitHeight: 900

    AppChromeBackground {
        anchors.fill: parent
    }

    // The view of the fixture, as wide as the column (each view is made only
    // when it is the one asked for).
    Item {
        id: holder
        objectName: "previewHolder"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 40
        width: Math.min(parent.width - 64, 720)

        Repeater {
            model: preview.model.view === "scanning-card" ? 1 : 0
            ScanningView {
                width: holder.width
                progress: preview.model.progress
                scanLog: preview.model.scanLog
                scanStartTime: preview.model.scanStartTime
                logExpanded: preview.model.logExpanded
            }
        }
        Repeater {
            model: preview.model.view === "drop-zone" ? 1 : 0
            DropZoneView {
                width: holder.width
                dragOver: preview.model.dragOver
                showsSample: preview.model.showsSample
            }
        }
        Repeater {
            model: preview.model.view === "header" ? 1 : 0
            HeaderView {
                width: holder.width
                aiMode: preview.model.aiMode
            }
        }
        Repeater {
            model: preview.model.view === "ai-mode-bar" ? 1 : 0
            Item {
                width: holder.width
                implicitHeight: 220
                AIModeBar {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    model: preview.model.aiMode
                }
            }
        }
        Repeater {
            model: preview.model.view === "ai-mode-popover" ? 1 : 0
            PreviewPanel {
                width: holder.width
                padding: 0
                AIModePopover {
                    model: preview.model.aiMode
                    Component.onCompleted: model.present()
                }
            }
        }
        Repeater {
            model: preview.model.view === "about-panel" ? 1 : 0
            PreviewSheet {
                width: holder.width
                AboutView {
                    model: preview.model.about
                }
            }
        }
        Repeater {
            model: preview.model.view === "readiness-overview" ? 1 : 0
            SubmissionReadinessOverview {
                width: holder.width
                criteriaVersion: preview.model.criteriaVersion
                criteriaFreshnessLabel: preview.model.criteria.freshnessLabel
                criteriaFreshnessIcon: preview.model.criteria.freshnessIcon
                criteriaFreshnessTint: preview.model.criteria.freshnessTint === "success"
                                       ? Theme.colors.successText : Theme.colors.amberForScheme
            }
        }
        Repeater {
            model: preview.model.view === "error-card" ? 1 : 0
            ErrorView {
                width: holder.width
                error: preview.model.error
            }
        }
        Repeater {
            model: preview.model.view === "criteria-popover" ? 1 : 0
            PreviewPanel {
                width: holder.width
                CriteriaStatusPopoverView {
                    criteria: preview.model.criteria
                }
            }
        }
        Repeater {
            model: preview.model.view === "recovery-banner" ? 1 : 0
            RecoveryBannerView {
                width: holder.width
                fileName: preview.model.fileName
            }
        }
        Repeater {
            model: preview.model.view === "help-popover" ? 1 : 0
            PreviewPanel {
                width: holder.width
                HelpPopoverView {
                    helpURL: "https://quorvane.app/help"
                }
            }
        }
        Repeater {
            model: preview.model.view === "pdf-export" ? 1 : 0
            ExportingPDFView {
                width: holder.width
            }
        }
    }

    // A popover as it opens on screen: the app's real pop-up, open at the
    // top of the preview (centred), which is as high as the pop-up.
    component PreviewPanel: Item {
        id: panel
        default property alias content: popup.contentData
        property alias padding: popup.padding
        property real radius: 16
        implicitHeight: popup.implicitHeight + 16
        ThemedPopup {
            id: popup
            objectName: "previewPopup"
            x: Math.round((panel.width - width) / 2)
            y: 8
            cornerRadius: panel.radius
            closePolicy: T.Popup.NoAutoClose
            focus: false
            visible: true
        }
    }

    // A sheet as it opens on screen: the app's real dialog, centred over
    // the preview, which is as high as the sheet.
    component PreviewSheet: Item {
        id: sheetHolder
        default property alias content: sheet.contentData
        implicitHeight: sheet.implicitHeight + 48
        ThemedDialog {
            id: sheet
            objectName: "previewSheet"
            modal: false
            closePolicy: T.Popup.NoAutoClose
            focus: false
            visible: true
        }
    }
}
