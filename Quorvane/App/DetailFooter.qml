import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// A divider and the one-line notice under the column.
ColumnLayout {
    id: footer
    objectName: "detailFooter"

    property string notice

    spacing: 4

    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 12
        Layout.bottomMargin: 12
        Layout.preferredHeight: 1
        color: Theme.colors.cardStroke(0.1)
    }
    Text {
        objectName: "footerNotice"
        Layout.fillWidth: true
        Layout.bottomMargin: 16
        horizontalAlignment: Text.AlignHCenter
        text: footer.notice
        textFormat: Text.PlainText
        font: Theme.fonts.caption
        color: Theme.colors.secondaryText
        wrapMode: Text.WordWrap
    }
}
