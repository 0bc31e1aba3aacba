pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The Fixes tab: the build's issues, critical first, or the empty state.
ColumnLayout {
    id: fixes

    required property ReviewRoomModel model
    readonly property var values: fixes.model.panel
    readonly property var issues: fixes.values.issues ?? []

    spacing: 8

    RoomSurface {
        objectName: "reviewRoomFixesEmpty"
        Layout.fillWidth: true
        visible: fixes.issues.length === 0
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
            }
            Text {
                Layout.fillWidth: true
                text: Strings.text("No blocking fix detected")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font: Theme.fonts.headline
                color: Theme.colors.primaryText
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                text: Strings.text("Quorvane found no critical or warning issue. Keep App Store Connect metadata aligned before submission.")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font: Theme.fonts.subheadline
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
    }

    Repeater {
        model: fixes.issues
        delegate: RoomSurface {
            id: issueRow
            required property var modelData
            required property int index
            objectName: "reviewRoomIssue_" + index
            readonly property string tintName: modelData.severity === "critical" ? "error"
                                              : modelData.severity === "warning" ? "amberForScheme" : "info"
            Layout.fillWidth: true
            radius: 12
            implicitHeight: issueColumn.implicitHeight + 24
            RowLayout {
                id: issueColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 12
                spacing: 12
                RoomPill {
                    Layout.alignment: Qt.AlignTop
                    Layout.minimumWidth: 76
                    text: String(issueRow.modelData.severity).toUpperCase()
                    tint: issueRow.tintName
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 3
                    Text {
                        Layout.fillWidth: true
                        text: issueRow.modelData.title
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.subheadline.family
                        font.pixelSize: Theme.fonts.subheadline.pixelSize
                        font.weight: Font.DemiBold
                        color: Theme.colors.primaryText
                        wrapMode: Text.Wrap
                    }
                    Text {
                        Layout.fillWidth: true
                        text: issueRow.modelData.fix
                        textFormat: Text.PlainText
                        font: Theme.fonts.caption
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
