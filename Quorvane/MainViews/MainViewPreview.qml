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
    readonly property var fixture: model.data

    implicitWidth: 720
    implicitHeight: 900

    function scanLog() {
        const lines = preview.fixture.log || []
        const log = []
        for (let i = 0; i < lines.length; ++i) {
            const seconds = lines[i].elapsed || 0
            log.push({
                "id": "line" + i,
                "step": lines[i].step,
                "percent": lines[i].percent,
                "elapsedSeconds": seconds,
                "elapsedLabel": MainViews.elapsedSecondsText(seconds)
            })
        }
        return log
    }

    AppChromeBackground {
        anchors.fill: parent
    }

    Loader {
        id: loader
        objectName: "previewLoader"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 40
        width: Math.min(parent.width - 64, 720)
        sourceComponent: {
            switch (preview.model.view) {
            case "scanning-card": return scanningCard
            case "drop-zone": return dropZone
            case "header": return header
            case "ai-mode-bar": return aiModeBar
            case "ai-mode-popover": return aiModePopover
            case "about-panel": return aboutPanel
            case "readiness-overview": return readinessOverview
            case "error-card": return errorCard
            case "criteria-popover": return criteriaPopover
            case "recovery-banner": return recoveryBanner
            case "help-popover": return helpPopover
            case "pdf-export": return pdfExport
            }
            return null
        }
    }

    Component {
        id: scanningCard
        ScanningView {
            progress: preview.fixture.progress === undefined ? null : preview.fixture.progress // qmllint disable unqualified
            scanLog: preview.scanLog() // qmllint disable unqualified
            scanStartTime: preview.fixture.startedSecondsAgo === undefined // qmllint disable unqualified
                           ? null : new Date(Date.now() - preview.fixture.startedSecondsAgo * 1000)
            logExpanded: preview.fixture.logExpanded === true // qmllint disable unqualified
        }
    }
    Component {
        id: dropZone
        DropZoneView {
            dragOver: preview.fixture.dragOver === true // qmllint disable unqualified
            showsSample: preview.fixture.showsSample !== false // qmllint disable unqualified
        }
    }
    Component {
        id: header
        HeaderView {
            aiMode: preview.model.aiMode // qmllint disable unqualified
        }
    }
    Component {
        id: aiModeBar
        Item {
            implicitHeight: 220
            AIModeBar {
                anchors.left: parent.left
                anchors.right: parent.right
                model: preview.model.aiMode // qmllint disable unqualified
            }
        }
    }
    Component {
        id: aiModePopover
        PreviewPanel {
            padding: 0
            AIModePopover {
                model: preview.model.aiMode // qmllint disable unqualified
                Component.onCompleted: model.present()
            }
        }
    }
    Component {
        id: aboutPanel
        PreviewSheet {
            AboutView {
                model: preview.model.about // qmllint disable unqualified
            }
        }
    }
    Component {
        id: readinessOverview
        SubmissionReadinessOverview {
            criteriaVersion: preview.model.criteriaVersion // qmllint disable unqualified
            criteriaFreshnessLabel: preview.model.criteria.freshnessLabel // qmllint disable unqualified
            criteriaFreshnessIcon: preview.model.criteria.freshnessIcon // qmllint disable unqualified
            criteriaFreshnessTint: preview.model.criteria.freshnessTint === "success" // qmllint disable unqualified
                                   ? Theme.colors.successText : Theme.colors.amberForScheme
        }
    }
    Component {
        id: errorCard
        ErrorView {
            error: preview.fixture.error || "" // qmllint disable unqualified
        }
    }
    Component {
        id: criteriaPopover
        PreviewPanel {
            CriteriaStatusPopoverView {
                criteria: preview.model.criteria // qmllint disable unqualified
            }
        }
    }
    Component {
        id: recoveryBanner
        RecoveryBannerView {
            fileName: preview.fixture.fileName || "" // qmllint disable unqualified
        }
    }
    Component {
        id: helpPopover
        PreviewPanel {
            HelpPopoverView {
                helpURL: "https://quorvane.app/help"
            }
        }
    }
    Component {
        id: pdfExport
        ExportingPDFView {}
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
