import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// The "Release readiness" card of the idle screen: what a scan judges
// (upload gates, privacy, accessibility) and which criteria pack it uses,
// with its freshness. Nothing in it can be clicked.
GlassCard {
    id: overview

    property string criteriaVersion
    property string criteriaFreshnessLabel
    property string criteriaFreshnessIcon
    property color criteriaFreshnessTint: Theme.colors.successText

    // Side by side when the three rows fit the card's width at their natural size.
    readonly property bool rowsSideBySide: sizer.naturalWidth <= content.width

    style: "document"

    // A group without a name of its own: its heading says it.
    Accessible.role: Accessible.Grouping

    Item {
        width: parent.width
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight

        ColumnLayout {
            id: content
            width: parent.width
            spacing: 16

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Rectangle {
                    objectName: "overviewIconTile"
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: 48
                    implicitHeight: 48
                    radius: 14
                    color: Theme.colors.adaptiveOverlay(0.045, 0.028)
                    border.width: 1
                    border.color: Theme.colors.adaptiveOverlay(0.1, 0.075)
                    Accessible.ignored: true
                    SymbolIcon {
                        anchors.centerIn: parent
                        symbolName: "checklist.checked"
                        color: Theme.colors.blue
                        size: 20
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 4
                    Text {
                        objectName: "overviewTitle"
                        Layout.fillWidth: true
                        text: qsTr("Release readiness")
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.title3.family
                        font.pixelSize: Theme.fonts.title3.pixelSize
                        font.weight: Font.Bold
                        color: Theme.colors.primaryText
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        Layout.fillWidth: true
                        text: qsTr("Upload, privacy, accessibility: a clear verdict before submission.")
                        textFormat: Text.PlainText
                        font: Theme.fonts.subheadline
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                    }
                }

                ColumnLayout {
                    objectName: "overviewCriteria"
                    Layout.leftMargin: 12
                    // Centred vertically, as a row's items are unless told otherwise.
                    Layout.alignment: Qt.AlignRight
                    spacing: 4

                    IconLabel {
                        objectName: "overviewCriteriaVersion"
                        Layout.alignment: Qt.AlignRight
                        symbolName: "checkmark.seal"
                        text: overview.criteriaVersion
                        tint: Theme.colors.secondaryText
                        tooltip: qsTr("Installed signed criteria version.")
                    }
                    IconLabel {
                        objectName: "overviewFreshness"
                        Layout.alignment: Qt.AlignRight
                        symbolName: overview.criteriaFreshnessIcon
                        text: overview.criteriaFreshnessLabel
                        tint: overview.criteriaFreshnessTint
                        tooltip: qsTr("Shows whether Quorvane's Apple criteria pack is current.")
                    }
                }
            }

            Rectangle {
                objectName: "overviewDivider"
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.colors.adaptiveOverlay(0.16 * 0.3, 0.16 * 0.45)
            }

            GridLayout {
                objectName: "overviewRows"
                Layout.fillWidth: true
                columns: overview.rowsSideBySide ? 3 : 1
                columnSpacing: 16
                rowSpacing: 12

                UploadGatesRow {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    // Equal thirds side by side.
                    Layout.preferredWidth: overview.rowsSideBySide ? 1 : -1
                }
                PrivacyRow {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: overview.rowsSideBySide ? 1 : -1
                }
                AccessibilityRow {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: overview.rowsSideBySide ? 1 : -1
                }
            }
        }

        // The rows at their natural width, one line each, to decide the arrangement.
        Row {
            id: sizer
            readonly property real naturalWidth: implicitWidth
            // Measures only: never seen, never read aloud.
            opacity: 0
            enabled: false
            Accessible.ignored: true
            spacing: 16
            UploadGatesRow {
                captionWraps: false
            }
            PrivacyRow {
                captionWraps: false
            }
            AccessibilityRow {
                captionWraps: false
            }
        }
    }

    // What a scan judges, one row each.
    component UploadGatesRow: ReadinessRow {
        symbolName: "app.badge.checkmark"
        tint: Theme.colors.blue
        tag: qsTr("ITMS")
        label: qsTr("Upload gates")
        caption: qsTr("ITMS codes, architectures, signatures.")
    }
    component PrivacyRow: ReadinessRow {
        symbolName: "hand.raised.fill"
        tint: Theme.colors.successText
        tag: qsTr("Manifest")
        label: qsTr("Privacy")
        caption: qsTr("SDKs, tracking, required reasons.")
    }
    component AccessibilityRow: ReadinessRow {
        symbolName: "accessibility"
        tint: Theme.colors.info
        tag: qsTr("A11y")
        label: qsTr("Accessibility")
        caption: qsTr("Accessibility Nutrition signals.")
    }
}
