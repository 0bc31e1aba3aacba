import QtQuick
import QtQuick.Shapes
import QuorvaneDesignSystem

// The scanning card's hero: a 70-point progress ring with a magnifying
// glass, a breathing glow behind it and a short highlight sweeping around
// it (the glow and the sweep only without Reduce Motion).
Item {
    id: hero
    objectName: "scanProgressHero"

    // 0 to 100.
    property int percent: 0
    property bool reduceMotion: Motion.reduceMotion
    property bool breath
    // The sweep's turn, in degrees.
    property real sweepAngle
    property real ringFraction: percent / 100
    // Shown, in a window neither hidden nor minimised: the glow and the
    // sweep move only then.
    readonly property bool onScreen: hero.visible && hero.Window.window !== null
                                     && hero.Window.visibility !== Window.Hidden
                                     && hero.Window.visibility !== Window.Minimized

    implicitWidth: 70
    implicitHeight: 70

    // A new report retargets the running motion, keeping its speed: reports
    // that come faster than the motion (bytes while unpacking) move the ring
    // on steadily instead of starting it again from rest each time.
    Behavior on ringFraction {
        enabled: !Motion.reduceMotion
        SmoothedAnimation {
            objectName: "heroRingMotion"
            duration: Motion.duration(300)
            velocity: -1
            reversingMode: SmoothedAnimation.Eased
        }
    }

    // The glow swells and fades back every 1.7 s; the sweep turns once
    // every 1.8 s, always the same way; both stop while off screen.
    SequentialAnimation on breath {
        running: !hero.reduceMotion && hero.onScreen
        loops: Animation.Infinite
        PropertyAction { value: true }
        PauseAnimation { duration: 1700 }
        PropertyAction { value: false }
        PauseAnimation { duration: 1700 }
    }
    NumberAnimation on sweepAngle {
        running: !hero.reduceMotion && hero.onScreen
        from: 0
        to: 360
        duration: 1800
        loops: Animation.Infinite
    }

    GlowBackdrop {
        objectName: "heroGlow"
        visible: !hero.reduceMotion
        anchors.centerIn: parent
        width: 112
        height: 112
        colors: [Qt.rgba(Theme.colors.blue.r, Theme.colors.blue.g, Theme.colors.blue.b, Theme.dark ? 0.1 : 0.055),
                 Qt.rgba(Theme.colors.blue.r, Theme.colors.blue.g, Theme.colors.blue.b, Theme.dark ? 0.05 : 0.0275),
                 Qt.rgba(Theme.colors.blue.r, Theme.colors.blue.g, Theme.colors.blue.b, 0)]
        startRadius: 10
        endRadius: 56
        scale: hero.breath ? 1.06 : 0.96
        opacity: hero.breath ? 0.86 : 0.54
        Accessible.ignored: true
        Behavior on scale {
            enabled: !Motion.reduceMotion
            NumberAnimation { duration: Motion.duration(1700); easing.type: Easing.InOutSine }
        }
        Behavior on opacity {
            enabled: !Motion.reduceMotion
            NumberAnimation { duration: Motion.duration(1700); easing.type: Easing.InOutSine }
        }
    }

    ArcStroke {
        objectName: "heroTrack"
        anchors.fill: parent
        color: Theme.colors.adaptiveOverlay(0.08, 0.06)
        capStyle: ShapePath.FlatCap
    }

    // The highlight: 0.04 to 0.18 of the circle, coloured by a gradient
    // running across the ring from leading to trailing, drawn in pieces.
    Item {
        objectName: "heroSweep"
        visible: !hero.reduceMotion
        anchors.fill: parent
        rotation: hero.sweepAngle
        Accessible.ignored: true

        Repeater {
            model: 12
            ArcStroke {
                required property int index
                readonly property real piece: (0.18 - 0.04) / 12
                readonly property real middle: 0.04 + (index + 0.5) * piece
                // Where the piece lies across the ring, 0 (leading) to 1 (trailing).
                readonly property real across: 0.5 + 0.5 * Math.cos(middle * 2 * Math.PI)
                anchors.fill: parent
                from: 0.04 + index * piece
                to: from + piece + 0.002
                capStyle: ShapePath.FlatCap
                // White to blue over the leading half, blue to clear over the trailing one.
                readonly property real t: across / 0.5
                readonly property real u: (across - 0.5) / 0.5
                readonly property real light: Theme.dark ? 0.42 : 0.62
                color: across <= 0.5
                       ? Qt.rgba(1 + (Theme.colors.blue.r - 1) * t, 1 + (Theme.colors.blue.g - 1) * t,
                                 1 + (Theme.colors.blue.b - 1) * t, light + (0.55 - light) * t)
                       : Qt.rgba(Theme.colors.blue.r + (1 - Theme.colors.blue.r) * u,
                                 Theme.colors.blue.g + (1 - Theme.colors.blue.g) * u,
                                 Theme.colors.blue.b + (1 - Theme.colors.blue.b) * u, 0.55 * (1 - u))
            }
        }
    }

    ArcStroke {
        objectName: "heroRing"
        anchors.fill: parent
        from: 0
        to: Math.max(0, Math.min(1, hero.ringFraction))
        startOffset: -90
        color: Theme.colors.blue
    }

    SymbolIcon {
        anchors.centerIn: parent
        symbolName: "magnifyingglass"
        color: Theme.colors.accent
        size: 20
    }
}
