import QtQuick
import QuorvaneDesignSystem

// The drop zone's halo: when a drag arrives, a wide blue ring shows at
// 0.85 of its size and expands to 1.6 while it fades, once.
Item {
    id: halo

    // The drop zone's dragOver.
    property bool shown: false

    implicitWidth: 96
    implicitHeight: 96
    Accessible.ignored: true

    onShownChanged: {
        expand.stop()
        ring.scale = 0.85
        ring.opacity = halo.shown ? 0.9 : 0
        if (halo.shown)
            expand.start()
    }

    Rectangle {
        id: ring
        objectName: "haloRing"
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: Qt.rgba(Theme.colors.blue.r, Theme.colors.blue.g, Theme.colors.blue.b, 0.22)
        scale: 0.85
        opacity: 0
    }

    ParallelAnimation {
        id: expand
        NumberAnimation { target: ring; property: "scale"; to: 1.6; duration: Motion.duration(1000); easing.type: Easing.OutQuad }
        NumberAnimation { target: ring; property: "opacity"; to: 0; duration: Motion.duration(1000); easing.type: Easing.OutQuad }
    }
}
