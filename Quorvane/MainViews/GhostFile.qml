import QtQuick
import QuorvaneDesignSystem

// A small document glyph above the drop zone's badge that fades in and
// out on its own cycle (3.3 s after its first delay) while no drag hovers.
Item {
    id: ghost

    property real offsetX: 0
    property real offsetY: 0
    property real tilt: 0
    property real glyphSize: 10
    // Seconds before the first fade-in.
    property real delay: 0
    // The drop zone's dragOver.
    property bool hidden: false
    property real loopOpacity: 0

    width: glyphSize
    height: glyphSize
    x: (parent ? parent.width / 2 : 0) + offsetX - width / 2
    y: (parent ? parent.height / 2 : 0) + offsetY - height / 2
    rotation: tilt
    opacity: hidden ? 0 : loopOpacity
    Accessible.ignored: true

    function startLoop() {
        if (ghost.hidden)
            return
        loop.stop()
        loop.start()
    }
    function stopLoop() {
        loop.stop()
        ghost.loopOpacity = 0
    }

    onHiddenChanged: hidden ? stopLoop() : startLoop()
    Component.onCompleted: startLoop()
    Component.onDestruction: loop.stop()

    SymbolIcon {
        anchors.fill: parent
        symbolName: "doc.fill"
        // The middle of the ghosts' purple-to-blue gradient.
        color: Qt.rgba(0.388, 0.388, 1.0, 1)
        size: ghost.glyphSize
    }

    SequentialAnimation {
        id: loop
        PauseAnimation { duration: ghost.delay * 1000 }
        SequentialAnimation {
            loops: Animation.Infinite
            ParallelAnimation {
                NumberAnimation { target: ghost; property: "loopOpacity"; to: 0.65; duration: Motion.duration(500); easing.type: Easing.OutQuad }
                PauseAnimation { duration: 900 }
            }
            ParallelAnimation {
                NumberAnimation { target: ghost; property: "loopOpacity"; to: 0; duration: Motion.duration(450); easing.type: Easing.InQuad }
                PauseAnimation { duration: 2400 }
            }
        }
    }
}
