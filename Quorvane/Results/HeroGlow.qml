import QtQuick
import QtQuick.Shapes
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Results

// The verdict hero's glow: a radial gradient centred near the trailing
// edge (at 92 % across and 38 % down), from 28 to 520 points, in a
// rounded rectangle. count stops (up to three: first, second, third) from
// the centre outwards; the last stop fades to clear.
Item {
    id: glow

    property int count
    property glowStopValues first
    property glowStopValues second
    property glowStopValues third
    property real radius: 24

    // A tone at its opacity in the scheme (clear: at none).
    function shade(tone: string, dark: real, light: real, clear: bool): color {
        return Tones.alpha(Tones.tone(tone), clear ? 0 : (Theme.dark ? dark : light))
    }
    function stopColor(index: int): color {
        if (glow.count === 0)
            return "transparent"
        // Past the last stop: clear in the last colour, so the fade does
        // not pass through grey.
        const clear = index >= glow.count
        const at = clear ? glow.count - 1 : index
        if (at === 0)
            return glow.shade(glow.first.tone, glow.first.dark, glow.first.light, clear)
        if (at === 1)
            return glow.shade(glow.second.tone, glow.second.dark, glow.second.light, clear)
        return glow.shade(glow.third.tone, glow.third.dark, glow.third.light, clear)
    }
    // The stops and the clear one.
    readonly property int stopCount: count + 1

    // No multisampled layer: the software renderer would drop it, and a
    // glow has no edge that needs smoothing.
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                id: fill
                // The 28 points as a stop rather than a focal radius: the
                // software renderer leaves a stray pixel at a focal circle's centre.
                function at(position: real): real { return (28 + position * (520 - 28)) / 520 }
                centerX: glow.width * 0.92; centerY: glow.height * 0.38
                focalX: centerX; focalY: centerY
                centerRadius: 520
                focalRadius: 0
                GradientStop { position: 0; color: glow.stopColor(0) }
                GradientStop { position: fill.at(0); color: glow.stopColor(0) }
                GradientStop { position: fill.at(glow.stopCount > 3 ? 1 / 3 : 0.5); color: glow.stopColor(1) }
                GradientStop { position: fill.at(glow.stopCount > 3 ? 2 / 3 : 1); color: glow.stopColor(2) }
                GradientStop { position: 1; color: glow.stopColor(3) }
            }
            // A rounded rectangle.
            startX: glow.radius; startY: 0
            PathLine { x: glow.width - glow.radius; y: 0 }
            PathArc { x: glow.width; y: glow.radius; radiusX: glow.radius; radiusY: glow.radius }
            PathLine { x: glow.width; y: glow.height - glow.radius }
            PathArc { x: glow.width - glow.radius; y: glow.height; radiusX: glow.radius; radiusY: glow.radius }
            PathLine { x: glow.radius; y: glow.height }
            PathArc { x: 0; y: glow.height - glow.radius; radiusX: glow.radius; radiusY: glow.radius }
            PathLine { x: 0; y: glow.radius }
            PathArc { x: glow.radius; y: 0; radiusX: glow.radius; radiusY: glow.radius }
        }
    }
}
