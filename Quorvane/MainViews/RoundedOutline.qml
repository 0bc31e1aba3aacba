import QtQuick
import QtQuick.Shapes

// The edge of a rounded rectangle the size of the item, drawn inside it
// (lineWidth wide): one colour, or a gradient from the top-leading to the
// bottom-trailing corner through three colours.
Shape {
    id: outline

    property real radius: 16
    property real lineWidth: 1
    property color color: "black"
    // Without a gradient: the plain colour.
    property bool hasGradient: false
    property color gradientStart: "transparent"
    property color gradientMiddle: "transparent"
    property color gradientEnd: "transparent"
    readonly property real r1: Math.min(radius, width / 2, height / 2)
    readonly property real r2: Math.max(0, r1 - lineWidth)
    readonly property real w: lineWidth

    ShapePath {
        strokeWidth: -1
        fillRule: ShapePath.OddEvenFill
        fillColor: outline.hasGradient ? "transparent" : outline.color
        fillGradient: outline.hasGradient ? diagonal : null

        // Outer edge.
        startX: outline.r1
        startY: 0
        PathLine { x: outline.width - outline.r1; y: 0 }
        PathArc { x: outline.width; y: outline.r1; radiusX: outline.r1; radiusY: outline.r1 }
        PathLine { x: outline.width; y: outline.height - outline.r1 }
        PathArc { x: outline.width - outline.r1; y: outline.height; radiusX: outline.r1; radiusY: outline.r1 }
        PathLine { x: outline.r1; y: outline.height }
        PathArc { x: 0; y: outline.height - outline.r1; radiusX: outline.r1; radiusY: outline.r1 }
        PathLine { x: 0; y: outline.r1 }
        PathArc { x: outline.r1; y: 0; radiusX: outline.r1; radiusY: outline.r1 }
        // Inner edge.
        PathMove { x: outline.w + outline.r2; y: outline.w }
        PathLine { x: outline.width - outline.w - outline.r2; y: outline.w }
        PathArc { x: outline.width - outline.w; y: outline.w + outline.r2; radiusX: outline.r2; radiusY: outline.r2 }
        PathLine { x: outline.width - outline.w; y: outline.height - outline.w - outline.r2 }
        PathArc {
            x: outline.width - outline.w - outline.r2; y: outline.height - outline.w
            radiusX: outline.r2; radiusY: outline.r2
        }
        PathLine { x: outline.w + outline.r2; y: outline.height - outline.w }
        PathArc { x: outline.w; y: outline.height - outline.w - outline.r2; radiusX: outline.r2; radiusY: outline.r2 }
        PathLine { x: outline.w; y: outline.w + outline.r2 }
        PathArc { x: outline.w + outline.r2; y: outline.w; radiusX: outline.r2; radiusY: outline.r2 }
    }

    LinearGradient {
        id: diagonal
        x1: 0
        y1: 0
        x2: outline.width
        y2: outline.height
        GradientStop { position: 0; color: outline.gradientStart }
        GradientStop { position: 0.5; color: outline.gradientMiddle }
        GradientStop { position: 1; color: outline.gradientEnd }
    }
}
