pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.ReviewRoom

// One section of "What changed": its header with the count, then a row
// per issue in the section's tint.
ColumnLayout {
    id: section

    property string title
    property string symbolName
    property color tint
    required property RecordListModel issues

    spacing: 8

    RowLayout {
        spacing: 4
        SymbolIcon {
            symbolName: section.symbolName
            color: section.tint
            size: Theme.fonts.caption.pixelSize + 3
        }
        StyledText {
            text: section.title
            textStyle: "caption"
            weight: Font.DemiBold
            color: Theme.colors.secondaryText
        }
        Rectangle {
            implicitWidth: countText.implicitWidth + 8
            implicitHeight: countText.implicitHeight + 2
            radius: height / 2
            color: Tones.alpha(section.tint, Theme.dark ? 0.2 : 0.12)
            StyledText {
                id: countText
                objectName: "sectionCount"
                anchors.centerIn: parent
                text: String(section.issues.count)
                textStyle: "caption2"
                weight: Font.Bold
                color: section.tint
            }
        }
    }

    Repeater {
        model: section.issues
        delegate: Rectangle {
            id: issueRow
            required property string title
            required property string fix
            required property string severity
            required property string symbol
            objectName: "scanDiffIssueRow"
            Layout.fillWidth: true
            implicitHeight: rowContent.implicitHeight + 16
            radius: 8
            color: Tones.alpha(section.tint, Theme.dark ? 0.1 : 0.06)
            border.width: 1
            border.color: Tones.alpha(section.tint, Theme.dark ? 0.22 : 0.14)

            RowLayout {
                id: rowContent
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 8
                spacing: 8
                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                    symbolName: issueRow.symbol
                    color: section.tint
                    size: 14
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 3
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        StyledText {
                            objectName: "scanDiffIssueTitle"
                            Layout.fillWidth: true
                            Layout.maximumWidth: implicitWidth
                            text: issueRow.title
                            textStyle: "caption"
                            weight: Font.DemiBold
                            wrapMode: Text.Wrap
                        }
                        Rectangle {
                            objectName: "scanDiffIssueSeverity"
                            Layout.alignment: Qt.AlignTop
                            implicitWidth: severityText.implicitWidth + 8
                            implicitHeight: severityText.implicitHeight + 2
                            radius: height / 2
                            color: Tones.alpha(section.tint, Theme.dark ? 0.18 : 0.1)
                            StyledText {
                                id: severityText
                                anchors.centerIn: parent
                                text: issueRow.severity
                                textStyle: "caption2"
                                weight: Font.Bold
                                color: section.tint
                            }
                        }
                        Item { Layout.fillWidth: true }
                    }
                    StyledText {
                        objectName: "scanDiffIssueFix"
                        Layout.fillWidth: true
                        text: issueRow.fix
                        textStyle: "caption"
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
