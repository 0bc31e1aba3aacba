import QtQuick
import QuorvaneDesignSystem
import Quorvane.ReviewRoom

// The review-context lab on its own, as its sheet shows it (the screenshot
// harness and the view tests show it so).
Rectangle {
    id: root

    required property ReviewRoomModel model

    color: Theme.colors.windowBackground

    ReviewContextLabContent {
        anchors.fill: parent
        model: root.model
    }
}
