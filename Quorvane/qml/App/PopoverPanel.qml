import QtQuick
import QtQuick.Controls.Basic
import QuorvaneDesignSystem

// A popover: a card below the item it belongs to, closed by an outside
// click or Escape.
Popup {
    id: popover

    padding: Theme.spacing.lg
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    modal: false
    focus: true

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.duration(140) }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Motion.duration(100) }
    }

    background: Rectangle {
        radius: Theme.radius.lg
        color: Theme.dark ? Qt.rgba(0.16, 0.17, 0.19, 0.98) : Qt.rgba(1, 1, 1, 0.98)
        border.width: 1
        border.color: Theme.colors.cardStroke(0.12)

        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.leftMargin: -2
            anchors.rightMargin: -2
            anchors.bottomMargin: -6
            radius: parent.radius + 2
            color: Theme.colors.cardShadow(0.12)
            opacity: 0.6
        }
    }
}
