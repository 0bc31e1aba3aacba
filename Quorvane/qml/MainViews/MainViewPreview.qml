import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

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
        PreviewPanel {
            padding: 24
            radius: 24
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

    // A popover's panel as it appears on screen, without the pop-up.
    component PreviewPanel: Item {
        id: panel
        default property alias content: holder.data
        property real padding: 16
        property real radius: 16
        implicitHeight: holder.childrenRect.height + 2 * padding
        Rectangle {
            objectName: "previewPanel"
            anchors.horizontalCenter: parent.horizontalCenter
            width: holder.childrenRect.width + 2 * panel.padding
            height: holder.childrenRect.height + 2 * panel.padding
            radius: panel.radius
            color: Theme.dark ? Qt.rgba(0.16, 0.17, 0.19, 0.98) : Qt.rgba(1, 1, 1, 0.98)
            border.width: 1
            border.color: Theme.colors.cardStroke(0.12)
            clip: true
            Item {
                id: holder
                x: panel.padding
                y: panel.padding
                width: childrenRect.width
                height: childrenRect.height
            }
        }
    }
}
