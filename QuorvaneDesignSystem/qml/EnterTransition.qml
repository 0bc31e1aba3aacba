import QtQuick
import QuorvaneDesignSystem

// Brings a view in with one of Motion's transitions (kind: Motion.SlideFromBottom,
// SlideFromTop, ScaleFade, SubtleScale, FadeMoveLeading, FadeMoveTrailing)
// whenever shown turns true: the view starts from the transition's outside
// look and comes to rest with the standard spring. What is there from the
// start stands at rest. Under Reduce Motion it is at rest at once. The view
// takes its look from here:
//     opacity: enter.frame.opacity
//     transform: [enter.zoom, enter.shift]
// and gives it its size (itemWidth, itemHeight).
NumberAnimation {
    id: enter

    property bool shown: false
    property int kind: Motion.SlideFromBottom
    property real itemWidth: 0
    property real itemHeight: 0
    // 0 outside, 1 at rest; the spring carries it a little past 1.
    property real progress: 1
    readonly property transitionFrame frame: Motion.transitionFrame(enter.kind, enter.itemWidth, enter.itemHeight,
                                                                     enter.progress)
    readonly property Scale zoom: Scale {
        origin.x: enter.itemWidth / 2
        origin.y: enter.itemHeight / 2
        xScale: enter.frame.scale
        yScale: enter.frame.scale
    }
    readonly property Translate shift: Translate {
        x: enter.frame.x
        y: enter.frame.y
    }

    target: enter
    property: "progress"
    from: 0
    to: 1
    duration: Motion.standard.duration
    easing.type: Easing.OutBack
    easing.overshoot: Motion.standard.overshoot

    function play() {
        enter.stop()
        if (Motion.reduceMotion) {
            enter.progress = 1
            return
        }
        enter.progress = 0
        enter.start()
    }

    // What shows while the view is being built (the tree put together, its
    // window coming up) stands at rest: changes count from the next turn
    // of the event loop on.
    property bool armed: false
    readonly property Timer arming: Timer {
        interval: 0
        running: true
        onTriggered: enter.armed = true
    }

    onShownChanged: {
        if (enter.shown && enter.armed) {
            enter.play()
        } else {
            enter.stop()
            enter.progress = 1
        }
    }
}
