import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane
import Quorvane.Foundation

// "Update required": shown on every main window while the notice is up.
ThemedDialog {
    id: dialog
    objectName: "updateNotice"

    required property UpdateNotice notice

    visible: dialog.notice.shown
    // Escape answers like "OK".
    onRejected: dialog.notice.chooseOK()

    // 380 wide: its texts wrap there (the column's own width, that of its
    // texts on one line, would make the dialog as wide as the window).
    Item {
        implicitWidth: 380
        implicitHeight: column.implicitHeight

        ColumnLayout {
            id: column
            width: parent.width
            spacing: Theme.spacing.md

            Text {
                objectName: "updateNoticeTitle"
                Layout.fillWidth: true
                text: dialog.notice.title
                textFormat: Text.PlainText
                font: Theme.fonts.title3
                color: Theme.colors.primaryText
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "updateNoticeMessage"
                Layout.fillWidth: true
                text: dialog.notice.message
                // Shown as received from the configuration server (cut to a
                // few hundred words), at most ten lines.
                textFormat: Text.PlainText
                font: Theme.fonts.body
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
                maximumLineCount: 10
                elide: Text.ElideRight
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: Theme.spacing.sm
                spacing: Theme.spacing.sm
                SecondaryButton {
                    objectName: "updateNoticeOK"
                    Layout.fillWidth: false
                    Layout.preferredWidth: implicitWidth
                    title: dialog.notice.okButtonTitle
                    onClicked: dialog.notice.chooseOK()
                }
                PrimaryButton {
                    objectName: "updateNoticeUpdate"
                    Layout.fillWidth: false
                    Layout.preferredWidth: implicitWidth
                    title: dialog.notice.updateButtonTitle
                    onClicked: dialog.notice.chooseUpdate()
                }
            }
        }
    }
}
