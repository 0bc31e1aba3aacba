import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem

// A modal alert: a title, a message and two buttons, the first of which
// may be destructive. Closing it any other way counts as the second.
T.Dialog {
    id: alert

    property string message
    property string acceptTitle
    property string cancelTitle
    property bool destructive: false

    signal acceptChosen()
    signal cancelChosen()

    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    anchors.centerIn: T.Overlay.overlay
    width: Math.min(340, parent ? parent.width - 40 : 340)
    padding: 20

    T.Overlay.modal: Rectangle {
        color: Theme.dark ? Qt.rgba(0, 0, 0, 0.45) : Qt.rgba(0, 0, 0, 0.2)
    }

    background: Rectangle {
        radius: 12
        color: Theme.dark ? Qt.rgba(0.16, 0.16, 0.18, 1) : Qt.rgba(0.98, 0.98, 0.98, 1)
        border.width: 1
        border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.12)
    }

    contentItem: ColumnLayout {
        spacing: 10

        Text {
            objectName: "alertTitle"
            Layout.fillWidth: true
            text: alert.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Theme.fonts.headline
            color: Theme.colors.primaryText
        }
        Text {
            objectName: "alertMessage"
            Layout.fillWidth: true
            text: alert.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Theme.fonts.callout
            color: Theme.colors.secondaryText
            lineHeight: 1.15
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 10

            FormButton {
                objectName: "alertCancel"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                title: alert.cancelTitle
                onClicked: {
                    alert.close()
                    alert.cancelChosen()
                }
            }
            FormButton {
                objectName: "alertAccept"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                title: alert.acceptTitle
                look: "prominent"
                destructive: alert.destructive
                onClicked: {
                    alert.close()
                    alert.acceptChosen()
                }
            }
        }
    }
}
