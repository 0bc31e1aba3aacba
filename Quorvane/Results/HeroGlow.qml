import QtQuick
import QtQuick.Shapes
import QuorvaneDesignSystem
import Quorvane.Foundation

// The verdict hero's glow: a radial gradient centred near the trailing
// edge (at 92 % across and 38 % down), from 28 to 520 points, in a
// rounded rectangle. stops: [{tone, dark, light}] from the centre
// outwards; the last stop fades to clear.
Item {
    id: glow

    property var stops: []
    property real radius: 24

    function stopColor(index: int): color {
        if (glow.stops.length === 0)
            return "transparent"
        if (index >= glow.stops.length) {
            // Clear in the last colour, so the fade does not pass through grey.
            return Tones.alpha(Tones.tone(glow.stops[glow.stops.length - 1].tone), 0)
        }
        const stop = glow.stops[index]
        return Tones.alpha(Tones.tone(stop.tone), Theme.dark ? stop.dark : stop.light)
    }
    readonly property int count: stops.length + 1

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
                GradientStop { position: fill.at(glow.count > 3 ? 1 / 3 : 0.5); color: glow.stopColor(1) }
                GradientStop { position: fill.at(glow.count > 3 ? 2 / 3 : 1); color: glow.stopColor(2) }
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
