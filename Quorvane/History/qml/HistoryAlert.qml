import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem

// A modal alert of the history views: a title, a message and one or two
// buttons. accepted() is the default button, rejected() the cancel button
// or any other dismissal (Escape, a click outside).
T.Dialog {
    id: alert

    property string message
    property string acceptTitle: "OK"
    property string rejectTitle
    property bool destructive: false

    signal acceptClicked()

    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    anchors.centerIn: T.Overlay.overlay
    width: Math.min(360, (parent ? parent.width : 360) - 48)
    padding: 20

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, Theme.dark ? 0.45 : 0.25)
    }

    background: Rectangle {
        radius: 14
        color: Theme.dark ? Qt.rgba(0.16, 0.16, 0.18, 0.98) : Qt.rgba(0.98, 0.98, 0.99, 0.98)
        border.width: 1
        border.color: Theme.colors.adaptiveOverlay(0.12, 0.1)
    }

    contentItem: ColumnLayout {
        spacing: 14

        HistoryText {
            objectName: alert.objectName + "Title"
            Layout.fillWidth: true
            text: alert.title
            textStyle: "headline"
            weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
        }
        HistoryText {
            objectName: alert.objectName + "Message"
            Layout.fillWidth: true
            text: alert.message
            textStyle: "footnote"
            tone: "secondaryText"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 8
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 10

            AlertButton {
                objectName: alert.objectName + "Reject"
                visible: alert.rejectTitle.length > 0
                role: "cancel"
                text: alert.rejectTitle
                onClicked: alert.reject()
            }
            AlertButton {
                objectName: alert.objectName + "Accept"
                role: alert.destructive ? "destructive" : "default"
                text: alert.acceptTitle
                onClicked: {
                    alert.acceptClicked()
                    alert.close()
                }
            }
        }
    }
}
