import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QuorvaneDesignSystem

// A sheet: a modal dialog centred over the window, dimming it.
Dialog {
    id: sheet

    modal: true
    anchors.centerIn: T.Overlay.overlay
    padding: Theme.spacing.xl
    closePolicy: Popup.CloseOnEscape

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.duration(160) }
        NumberAnimation { property: "scale"; from: 0.97; to: 1; duration: Motion.duration(160); easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Motion.duration(120) }
    }

    background: Rectangle {
        radius: Theme.radius.xxl
        color: Theme.dark ? Qt.rgba(0.13, 0.14, 0.16, 1) : Qt.rgba(0.99, 0.99, 1, 1)
        border.width: 1
        border.color: Theme.colors.cardStroke(0.12)
    }

    T.Overlay.modal: Rectangle {
        color: Theme.dark ? Qt.rgba(0, 0, 0, 0.5) : Qt.rgba(0, 0, 0, 0.28)
    }
}
