import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Results
import Quorvane.Foundation

// Which criteria the report was made with (and when they were verified),
// with the warning that a newer criteria pack exists.
Item {
    id: badge
    objectName: "criteria-snapshot-badge"

    required property ResultsScreenModel screen
    readonly property string warning: screen.criteriaBadge.warning
    readonly property bool hasWarning: warning.length > 0

    implicitWidth: content.implicitWidth + 24
    implicitHeight: content.implicitHeight + 16
    Accessible.role: Accessible.StaticText
    Accessible.name: hasWarning ? label.text + ". " + warning : label.text

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.dark ? Tones.alpha(Theme.colors.primaryText, 0.08) : Tones.alpha(Theme.colors.primaryText, 0.04)
        border.width: 1
        border.color: Tones.alpha(Theme.colors.secondaryText, 0.14)
    }
    RowLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 8
        spacing: 8

        SymbolIcon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            symbolName: badge.hasWarning ? "arrow.down.circle.fill" : "checkmark.seal.fill"
            color: badge.hasWarning ? Theme.colors.amberForScheme : Theme.colors.successText
            size: Theme.fonts.caption.pixelSize + 3
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            StyledText {
                id: label
                objectName: "criteriaSnapshotLabel"
                Layout.fillWidth: true
                text: badge.screen.criteriaBadge.label
                textStyle: "caption"
                weight: Font.DemiBold
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            StyledText {
                objectName: "criteriaFreshnessWarning"
                Layout.fillWidth: true
                visible: badge.hasWarning
                text: badge.warning
                textStyle: "caption"
                color: Theme.colors.amberForScheme
                wrapMode: Text.Wrap
            }
        }
    }
}
