import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.ReviewRoom

// "What changed": the issues resolved since the previous scan, then the
// issues added in this one.
ColumnLayout {
    id: detail
    objectName: "scanIssueDiffDetail"

    required property RecordListModel fixed
    required property RecordListModel added

    spacing: 16

    ColumnLayout {
        Layout.fillWidth: true
        Layout.margins: 24
        Layout.bottomMargin: 0
        spacing: 4
        StyledText {
            text: qsTr("What changed")
            textStyle: "headline"
        }
        StyledText {
            Layout.fillWidth: true
            text: qsTr("Resolved issues came from the previous scan. New issues are present in this scan.")
            textStyle: "caption"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }

    ScrollView {
        id: scroller
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.bottomMargin: 24
        Layout.preferredHeight: Math.min(360, sectionsColumn.implicitHeight)
        // Less when the popover has less room.
        Layout.fillHeight: true
        Layout.minimumHeight: Math.min(60, sectionsColumn.implicitHeight)
        Layout.maximumHeight: Math.min(360, sectionsColumn.implicitHeight)
        contentWidth: availableWidth
        clip: true
        ScrollBar.vertical.policy: sectionsColumn.implicitHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        ColumnLayout {
            id: sectionsColumn
            width: scroller.availableWidth - 4
            spacing: 16

            ScanDiffIssueSection {
                objectName: "resolvedIssuesSection"
                Layout.fillWidth: true
                visible: detail.fixed.count > 0
                title: qsTr("Resolved issues")
                symbolName: "checkmark.circle.fill"
                tint: Theme.colors.successText
                issues: detail.fixed
            }
            ScanDiffIssueSection {
                objectName: "addedIssuesSection"
                Layout.fillWidth: true
                visible: detail.added.count > 0
                title: qsTr("Added issues")
                symbolName: "exclamationmark.circle.fill"
                tint: Theme.colors.error
                issues: detail.added
            }
        }
    }
}
