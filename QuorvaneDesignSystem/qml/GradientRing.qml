import QtQuick
import QtQuick.Shapes
import QuorvaneDesignSystem

// A ring filled with an angular gradient that turns clockwise from the top
// (colors: evenly spaced, as the ring gradients of Theme.gradients), over a
// faint track, drawn up to progress (0 to 1).
Item {
    id: ring

    property var colors: Theme.gradients.greenRing
    property real progress: 1
    property real lineWidth: 10
    property color trackColor: Theme.colors.overlayStrong

    readonly property real outerRadius: Math.min(width, height) / 2
    readonly property real innerRadius: Math.max(0, outerRadius - lineWidth)
    readonly property real sweep: 360 * Math.max(0, Math.min(1, progress))

    implicitWidth: 80
    implicitHeight: 80

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillColor: ring.trackColor
            fillRule: ShapePath.OddEvenFill
            PathAngleArc {
                centerX: ring.width / 2; centerY: ring.height / 2
                radiusX: ring.outerRadius; radiusY: ring.outerRadius
                startAngle: 0; sweepAngle: 360
            }
            PathAngleArc {
                centerX: ring.width / 2; centerY: ring.height / 2
                radiusX: ring.innerRadius; radiusY: ring.innerRadius
                startAngle: 0; sweepAngle: 360
            }
        }
        ShapePath {
            strokeWidth: -1
            // Qt's conical gradient runs counter-clockwise: the colours are
            // given in reverse from the top to turn clockwise.
            fillGradient: ConicalGradient {
                centerX: ring.width / 2
                centerY: ring.height / 2
                angle: 90
                GradientStop { position: 0; color: ring.colors[ring.colors.length - 1] }
                GradientStop { position: 1 / 3; color: ring.colors[Math.max(0, ring.colors.length - 2)] }
                GradientStop { position: 2 / 3; color: ring.colors[Math.max(0, ring.colors.length - 3)] }
                GradientStop { position: 1; color: ring.colors[0] }
            }
            PathAngleArc {
                centerX: ring.width / 2; centerY: ring.height / 2
                radiusX: ring.outerRadius; radiusY: ring.outerRadius
                startAngle: -90; sweepAngle: ring.sweep
            }
            PathAngleArc {
                centerX: ring.width / 2; centerY: ring.height / 2
                radiusX: ring.innerRadius; radiusY: ring.innerRadius
                startAngle: -90 + ring.sweep; sweepAngle: -ring.sweep
                moveToStart: false
            }
        }
    }
}
