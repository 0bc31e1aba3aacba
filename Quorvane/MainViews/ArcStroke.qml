import QtQuick
import QtQuick.Shapes

// A stroked arc of the circle inscribed in the item: from and to are
// fractions of the circle, clockwise from the trailing point (3 o'clock),
// turned by startOffset degrees.
Shape {
    id: arc

    property real from: 0
    property real to: 1
    property real lineWidth: 4
    property color color: "black"
    property int capStyle: ShapePath.RoundCap
    property real startOffset: 0

    readonly property real radius: Math.max(0, Math.min(width, height) / 2 - lineWidth / 2)

    ShapePath {
        strokeColor: arc.to > arc.from ? arc.color : "transparent"
        strokeWidth: arc.lineWidth
        fillColor: "transparent"
        capStyle: arc.capStyle
        PathAngleArc {
            centerX: arc.width / 2
            centerY: arc.height / 2
            radiusX: arc.radius
            radiusY: arc.radius
            startAngle: arc.startOffset + arc.from * 360
            sweepAngle: Math.max(0, arc.to - arc.from) * 360
        }
    }
}
