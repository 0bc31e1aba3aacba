import QtQuick
import QtQuick.Shapes
import QuorvaneDesignSystem

// A radial glow (Theme.gradients.greenGlow and the like: three colours
// from the start radius to the end radius) centred in the item.
Item {
    id: glow

    property var colors: Theme.gradients.greenGlow
    property real startRadius: Theme.gradients.glowStartRadius
    property real endRadius: Theme.gradients.glowEndRadius

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                id: fill
                centerX: glow.width / 2; centerY: glow.height / 2
                focalX: centerX; focalY: centerY
                // The start radius as a stop rather than a focal radius: the
                // software renderer leaves a stray pixel at a focal circle's centre.
                readonly property real start: glow.endRadius > 0 ? glow.startRadius / glow.endRadius : 0
                centerRadius: glow.endRadius
                focalRadius: 0
                GradientStop { position: 0; color: glow.colors[0] }
                GradientStop { position: fill.start; color: glow.colors[0] }
                GradientStop { position: fill.start + (1 - fill.start) / 2; color: glow.colors[1] }
                GradientStop { position: 1; color: glow.colors[2] }
            }
            startX: 0; startY: 0
            PathLine { x: glow.width; y: 0 }
            PathLine { x: glow.width; y: glow.height }
            PathLine { x: 0; y: glow.height }
            PathLine { x: 0; y: 0 }
        }
    }
}
