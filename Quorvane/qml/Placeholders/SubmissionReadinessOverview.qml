import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The readiness overview above the drop zone: the criteria in use and how
// fresh they are. (Placeholder: the main-window views give it its full
// content.)
GlassCard {
    id: overview

    property string criteriaVersion
    property string freshnessLabel
    property string freshnessIcon
    property color freshnessTint: Theme.colors.successText
    property bool hasHistory: false

    style: "liquid"
    cornerRadius: Theme.radius.xl

    RowLayout {
        width: parent.width
        spacing: Theme.spacing.lg

        Rectangle {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 44
            implicitHeight: 44
            radius: 22
            color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, Theme.dark ? 0.2 : 0.12)
            SymbolIcon {
                anchors.centerIn: parent
                symbolName: "checkmark.shield.fill"
                color: Theme.colors.accent
                size: 22
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            Text {
                Layout.fillWidth: true
                text: Strings.text("Submission readiness")
                textFormat: Text.PlainText
                font: Theme.fonts.headline
                color: Theme.colors.primaryText
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
            Text {
                objectName: "overviewCriteriaVersion"
                Layout.fillWidth: true
                text: Strings.text("Criteria version") + "  " + overview.criteriaVersion
                textFormat: Text.PlainText
                font: Theme.fonts.footnote
                color: Theme.colors.secondaryText
                elide: Text.ElideRight
            }
        }
        Rectangle {
            objectName: "overviewFreshness"
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: freshnessRow.implicitWidth + 2 * Theme.spacing.md
            implicitHeight: freshnessRow.implicitHeight + 2 * 6
            radius: height / 2
            color: Qt.rgba(overview.freshnessTint.r, overview.freshnessTint.g, overview.freshnessTint.b,
                           Theme.dark ? 0.16 : 0.1)
            border.width: 1
            border.color: Qt.rgba(overview.freshnessTint.r, overview.freshnessTint.g, overview.freshnessTint.b, 0.25)
            Accessible.role: Accessible.StaticText
            Accessible.name: overview.freshnessLabel
            RowLayout {
                id: freshnessRow
                anchors.centerIn: parent
                spacing: 6
                SymbolIcon {
                    symbolName: overview.freshnessIcon
                    color: overview.freshnessTint
                    size: 13
                }
                Text {
                    text: overview.freshnessLabel
                    textFormat: Text.PlainText
                    font.family: Theme.fonts.caption.family
                    font.pixelSize: Theme.fonts.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: overview.freshnessTint
                }
            }
        }
    }
}
