import QtQuick
import QtQuick.Controls
import QuorvaneDesignSystem
import Quorvane.ReviewRoom

// The review room on its own, in its document card (the screenshot
// harness and the view tests show it so).
Rectangle {
    id: root

    required property ReviewRoomModel model

    color: Theme.colors.windowBackground

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: card.height + 2 * Theme.spacing.xl
        clip: true
        // Only while there is something to scroll: a bar with nothing to
        // scroll draws nothing, yet would take the clicks on its strip.
        ScrollBar.vertical: ScrollBar {
            policy: size < 1 ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        GlassCard {
            id: card
            objectName: "review-room"
            x: Theme.spacing.xl
            y: Theme.spacing.xl
            width: flick.width - 2 * Theme.spacing.xl
            style: "document"
            ReviewRoomContent {
                width: parent.width
                model: root.model
            }
        }
    }
}
