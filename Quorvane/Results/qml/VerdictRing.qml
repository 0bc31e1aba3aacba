import QtQuick
import QtQuick.Shapes

// A ring: a full track and, over it, an arc from the top turning clockwise
// to progress (0 to 1), with round caps.
Item {
    id: ring

    property real progress: 0
    property real lineWidth: 12
    property color trackColor: "#22000000"
    property color arcColor: "green"
    // Below this the arc is not drawn at all.
    property real minimumProgress: 0.001

    readonly property real radius: (Math.min(width, height) - lineWidth) / 2
    // Drawn multisampled, so the curves are smooth under OpenGL too.
    layer.enabled: true
    layer.samples: 4
    readonly property real shownProgress: Math.min(1, Math.max(minimumProgress, progress))

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: ring.trackColor
            strokeWidth: ring.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: ring.width / 2; centerY: ring.height / 2
                radiusX: ring.radius; radiusY: ring.radius
                startAngle: 0; sweepAngle: 360
            }
        }
    }
    Shape {
        objectName: "ringArc"
        anchors.fill: parent
        visible: ring.progress > ring.minimumProgress
        ShapePath {
            strokeColor: ring.arcColor
            strokeWidth: ring.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2; centerY: ring.height / 2
                radiusX: ring.radius; radiusY: ring.radius
                startAngle: -90
                sweepAngle: 360 * ring.shownProgress
            }
        }
    }
}
