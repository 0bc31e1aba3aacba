import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The results screen. (Placeholder: the results screen replaces it; its
// actions already reach the window model: resultsExportPDF(),
// resultsCopyJSON(), … resultsScanOwnArchive().)
GlassCard {
    id: results

    required property MainWindowModel model

    style: "liquid"

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing.sm
        Text {
            Layout.fillWidth: true
            text: results.model.scan.selectedFileName
            textFormat: Text.PlainText
            font: Theme.fonts.title3
            color: Theme.colors.primaryText
            elide: Text.ElideMiddle
        }
        Text {
            objectName: "resultsVerdict"
            Layout.fillWidth: true
            text: results.model.resultHeadline
            textFormat: Text.PlainText
            font: Theme.fonts.headline
            color: results.model.lastVerdictDecision === "blocked" ? Theme.colors.errorText
                 : results.model.lastVerdictDecision === "risky" ? Theme.colors.warningText : Theme.colors.successText
        }
        Text {
            objectName: "resultsFreshnessWarning"
            Layout.fillWidth: true
            visible: text.length > 0
            text: results.model.criteriaFreshnessWarning
            textFormat: Text.PlainText
            font: Theme.fonts.footnote
            color: Theme.colors.warningText
            wrapMode: Text.Wrap
        }
    }
}
