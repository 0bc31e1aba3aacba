import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem
import Quorvane

// An alert: a title, an optional message and one "OK" button that closes
// it (as do Escape and the window's close).
Dialog {
    id: alert

    property string message

    modal: true
    anchors.centerIn: T.Overlay.overlay
    width: Math.min(340, (T.Overlay.overlay ? T.Overlay.overlay.width : 340) - 48)
    padding: Theme.spacing.xl
    closePolicy: Popup.CloseOnEscape
    header: null
    footer: null

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.duration(140) }
        NumberAnimation { property: "scale"; from: 0.96; to: 1; duration: Motion.duration(140); easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Motion.duration(100) }
    }

    background: Rectangle {
        radius: Theme.radius.lg
        color: Theme.dark ? Qt.rgba(0.15, 0.16, 0.18, 1) : Qt.rgba(0.99, 0.99, 1, 1)
        border.width: 1
        border.color: Theme.colors.cardStroke(0.12)
    }
    T.Overlay.modal: Rectangle {
        color: Theme.dark ? Qt.rgba(0, 0, 0, 0.45) : Qt.rgba(0, 0, 0, 0.22)
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacing.md

        ResultsText {
            objectName: "alertTitle"
            Layout.fillWidth: true
            text: alert.title
            textStyle: "headline"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        ResultsText {
            objectName: "alertMessage"
            Layout.fillWidth: true
            visible: alert.message.length > 0
            text: alert.message
            textStyle: "subheadline"
            color: Theme.colors.secondaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        PrimaryButton {
            objectName: "alertOKButton"
            Layout.topMargin: Theme.spacing.xs
            title: Strings.text("OK")
            onClicked: alert.close()
        }
    }
}
