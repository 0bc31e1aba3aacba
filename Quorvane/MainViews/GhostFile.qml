import QtQuick
import QuorvaneDesignSystem

// A small document glyph above the drop zone's badge that fades in and
// out on its own cycle (3.3 s after its first delay) while no drag hovers
// and the drop zone is on screen. Between its fades it waits on timers,
// so nothing animates (and no frame is drawn) while it holds or rests.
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
    // The drop zone is off screen: the loop stops until it shows again.
    property bool paused: false
    property real loopOpacity: 0
    // The loop is running (fading, holding or resting).
    property bool looping: false

    width: glyphSize
    height: glyphSize
    x: (parent ? parent.width / 2 : 0) + offsetX - width / 2
    y: (parent ? parent.height / 2 : 0) + offsetY - height / 2
    rotation: tilt
    opacity: hidden ? 0 : loopOpacity
    Accessible.ignored: true

    function startLoop() {
        if (ghost.hidden || ghost.paused)
            return
        stopLoop()
        ghost.looping = true
        firstDelay.start()
    }
    function stopLoop() {
        ghost.looping = false
        firstDelay.stop()
        hold.stop()
        rest.stop()
        fadeIn.stop()
        fadeOut.stop()
        ghost.loopOpacity = 0
    }

    onHiddenChanged: hidden ? stopLoop() : startLoop()
    onPausedChanged: paused ? stopLoop() : startLoop()
    Component.onCompleted: startLoop()
    Component.onDestruction: stopLoop()

    SymbolIcon {
        anchors.fill: parent
        symbolName: "doc.fill"
        // The middle of the ghosts' purple-to-blue gradient.
        color: Qt.rgba(0.388, 0.388, 1.0, 1)
        size: ghost.glyphSize
    }

    // One cycle: fade in (0.5 s), hold until 0.9 s, fade out (0.45 s),
    // rest until 2.4 s after the fade out began.
    Timer {
        id: firstDelay
        interval: ghost.delay * 1000
        onTriggered: fadeIn.start()
    }
    NumberAnimation {
        id: fadeIn
        target: ghost; property: "loopOpacity"; to: 0.65; duration: Motion.duration(500); easing.type: Easing.OutQuad
        onFinished: {
            if (ghost.looping)
                hold.start()
        }
    }
    Timer {
        id: hold
        interval: 900 - Motion.duration(500)
        onTriggered: fadeOut.start()
    }
    NumberAnimation {
        id: fadeOut
        target: ghost; property: "loopOpacity"; to: 0; duration: Motion.duration(450); easing.type: Easing.InQuad
        onFinished: {
            if (ghost.looping)
                rest.start()
        }
    }
    Timer {
        id: rest
        interval: 2400 - Motion.duration(450)
        onTriggered: fadeIn.start()
    }
}
