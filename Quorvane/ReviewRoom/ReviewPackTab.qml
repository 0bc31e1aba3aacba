pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.ReviewRoom

// The Pack tab: the PDF report, the submission pack, the reviewer memo and
// the submission checklist.
ColumnLayout {
    id: pack

    required property ReviewRoomModel model
    // The width the room gives the tab, which no layout inside the room
    // changes: the action cards' columns are decided from it, so the room
    // settles in one pass whatever width it takes.
    required property real room

    // One of the pack's actions.
    component PackAction: RoomSurface {
        id: actionCard
        required property string name
        required property string title
        required property string detail
        required property string symbol
        required property color actionTone
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        implicitHeight: Math.max(130, cardColumn.implicitHeight + 24)
        tint: ""
        border.color: Qt.rgba(cardTone.r, cardTone.g, cardTone.b, Theme.dark ? 0.26 : 0.16)
        readonly property color cardTone: actionTone
        ColumnLayout {
            id: cardColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 8
            RoundIcon {
                symbolName: actionCard.symbol
                tone: actionCard.actionTone
            }
            Text {
                Layout.fillWidth: true
                text: actionCard.title
                textFormat: Text.PlainText
                font.family: Theme.fonts.subheadline.family
                font.pixelSize: Theme.fonts.subheadline.pixelSize
                font.weight: Font.DemiBold
                color: Theme.colors.primaryText
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                text: actionCard.detail
                textFormat: Text.PlainText
                font: Theme.fonts.caption
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
        // Its title is its help text.
        PressArea {
            objectName: "packAction_" + actionCard.name
            text: actionCard.title
            help: actionCard.title
            radius: 16
            onClicked: {
                switch (actionCard.name) {
                case "exportPDF": pack.model.exportPDF(); break;
                case "exportSubmissionPack": pack.model.exportSubmissionPack(); break;
                case "copyReviewerMemo": pack.model.copyReviewerMemo(); break;
                default: pack.model.copySubmissionChecklist(); break;
                }
            }
        }
    }

    spacing: 16

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        RoundIcon {
            Layout.alignment: Qt.AlignTop
            symbolName: "shippingbox.fill"
            tint: "blue"
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: qsTr("Submission Pack")
                textFormat: Text.PlainText
                font: Theme.fonts.headline
                color: Theme.colors.primaryText
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Reviewer memo, fix plan, metadata checklist, ITMS map, SARIF, and machine summary.")
                textFormat: Text.PlainText
                font: Theme.fonts.subheadline
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: pack.room >= 4 * 150 + 36 ? 4 : (pack.room >= 2 * 150 + 12 ? 2 : 1)
        columnSpacing: 12
        rowSpacing: 12
        PackAction {
            name: "exportPDF"
            title: qsTr("Export PDF")
            detail: qsTr("Polished report for product, QA, or release review.")
            symbol: "doc.richtext.fill"
            actionTone: Tones.tone("blue")
        }
        PackAction {
            name: "exportSubmissionPack"
            title: qsTr("Export Submission Pack")
            detail: qsTr("Full submission pack: Review Room, fixes, metadata, ITMS, SARIF, and JSON.")
            symbol: "shippingbox.fill"
            actionTone: Tones.tone("info")
        }
        PackAction {
            name: "copyReviewerMemo"
            title: qsTr("Copy reviewer memo")
            detail: qsTr("Offline reviewer notes draft for App Store Connect.")
            symbol: "doc.on.doc.fill"
            actionTone: Tones.tone("successText")
        }
        PackAction {
            name: "copySubmissionChecklist"
            title: qsTr("Copy submission checklist")
            detail: qsTr("Action checklist tied to this scan, ready for the release thread.")
            symbol: "checklist"
            actionTone: Theme.colors.accent
        }
    }
}
