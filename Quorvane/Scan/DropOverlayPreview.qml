import QtQuick
import QuorvaneDesignSystem

// The harness's picture of the window while a build is dragged over it:
// the drop highlight shown over the window's backdrop.
Rectangle {
    id: preview
    objectName: "dropOverlayPreview"

    color: Theme.colors.windowBackground

    DropHighlight {
        anchors.fill: parent
        anchors.margins: 10
        shown: true
    }
}
