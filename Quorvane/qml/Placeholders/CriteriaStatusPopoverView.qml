import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The criteria status: freshness, the last status line and the install
// action. (Placeholder: the main-window views give it its final form.)
ColumnLayout {
    id: status

    required property CriteriaCheck criteria

    spacing: Theme.spacing.sm
    implicitWidth: 280

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing.sm
        SymbolIcon {
            symbolName: status.criteria.freshnessIcon
            color: status.criteria.freshnessTint === "success" ? Theme.colors.successText : Theme.colors.amberForScheme
            size: 16
        }
        Text {
            Layout.fillWidth: true
            text: status.criteria.freshnessLabel
            textFormat: Text.PlainText
            font: Theme.fonts.headline
            color: Theme.colors.primaryText
            wrapMode: Text.Wrap
        }
    }
    Text {
        objectName: "criteriaStatusMessage"
        Layout.fillWidth: true
        visible: status.criteria.hasStatusMessage
        text: status.criteria.statusMessage
        textFormat: Text.PlainText
        font: Theme.fonts.footnote
        color: status.criteria.statusIsSuccess ? Theme.colors.successText : Theme.colors.errorText
        wrapMode: Text.Wrap
    }
    BusyIndicator {
        // The spinner is drawn in the palette's dark colour.
        palette.dark: Theme.colors.secondaryText
        Layout.alignment: Qt.AlignHCenter
        visible: status.criteria.busy
        running: status.criteria.busy
        implicitWidth: 22
        implicitHeight: 22
    }
    PrimaryButton {
        objectName: "criteriaInstall"
        visible: status.criteria.updateAvailable && !status.criteria.busy
        size: "small"
        title: Strings.text("Install Update")
        onClicked: status.criteria.startAction()
    }
}
