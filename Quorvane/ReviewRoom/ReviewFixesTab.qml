import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Issues
import Quorvane.ReviewRoom

// The Fixes tab: the issue list of the build (every issue, critical first,
// with its cards), or the empty state when the scan found none.
ColumnLayout {
    id: fixes

    required property ReviewRoomModel model
    // The window's commands (its issue search), while the tab is shown.
    property CommandReceiver commands: null
    readonly property bool hasIssues: fixes.model.issueList.count > 0

    spacing: 8

    RoomSurface {
        objectName: "reviewRoomFixesEmpty"
        Layout.fillWidth: true
        visible: !fixes.hasIssues
        implicitHeight: emptyColumn.implicitHeight + 48
        ColumnLayout {
            id: emptyColumn
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 12
            SymbolIcon {
                Layout.alignment: Qt.AlignHCenter
                symbolName: "checkmark.seal.fill"
                color: Theme.colors.successText
                size: 28
                Accessible.ignored: true
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("No blocking fix detected")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font: Theme.fonts.headline
                color: Theme.colors.primaryText
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Quorvane found no critical or warning issue. Keep App Store Connect metadata aligned before submission.")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font: Theme.fonts.subheadline
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
    }

    IssueDecisionListView {
        objectName: "quorvane-issues-section"
        Layout.fillWidth: true
        visible: fixes.hasIssues
        model: fixes.model.issueList
        commands: fixes.commands
    }
}
