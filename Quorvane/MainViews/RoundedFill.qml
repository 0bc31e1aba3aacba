import QtQuick
import QtQuick.Shapes

// A rounded rectangle the size of the item filled with a gradient from the
// top-leading to the bottom-trailing corner (three colours, evenly spaced).
Shape {
    id: fill

    property real radius: 16
    property var colors: ["transparent", "transparent", "transparent"]

    readonly property real r: Math.min(radius, width / 2, height / 2)

    ShapePath {
        strokeWidth: -1
        fillGradient: LinearGradient {
            x1: 0
            y1: 0
            x2: fill.width
            y2: fill.height
            GradientStop { position: 0; color: fill.colors[0] }
            GradientStop { position: 0.5; color: fill.colors[1] }
            GradientStop { position: 1; color: fill.colors[2] }
        }
        startX: fill.r
        startY: 0
        PathLine { x: fill.width - fill.r; y: 0 }
        PathArc { x: fill.width; y: fill.r; radiusX: fill.r; radiusY: fill.r }
        PathLine { x: fill.width; y: fill.height - fill.r }
        PathArc { x: fill.width - fill.r; y: fill.height; radiusX: fill.r; radiusY: fill.r }
        PathLine { x: fill.r; y: fill.height }
        PathArc { x: 0; y: fill.height - fill.r; radiusX: fill.r; radiusY: fill.r }
        PathLine { x: 0; y: fill.r }
        PathArc { x: fill.r; y: 0; radiusX: fill.r; radiusY: fill.r }
    }
}
