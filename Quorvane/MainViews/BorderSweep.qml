import QtQuick
import QtQuick.Shapes

// A short bright stretch of a rounded rectangle's edge (from start to
// start + length, fractions of the edge, clockwise from the top-leading
// end of the top side), drawn inset by half its width.
Shape {
    id: sweep

    property real radius: 16
    property real start: 0.04
    property real length: 0.2
    property real lineWidth: 2
    property color color: "white"

    readonly property real inset: lineWidth / 2
    readonly property real w: Math.max(0, width - 2 * inset)
    readonly property real h: Math.max(0, height - 2 * inset)
    readonly property real r: Math.min(radius, w / 2, h / 2)
    readonly property real perimeter: 2 * (w - 2 * r) + 2 * (h - 2 * r) + 2 * Math.PI * r

    // The point at distance d along the edge.
    function pointAt(distance: real): point {
        var straightW = w - 2 * r
        var straightH = h - 2 * r
        var corner = Math.PI * r / 2
        var parts = [straightW, corner, straightH, corner, straightW, corner, straightH, corner]
        var d = ((distance % perimeter) + perimeter) % perimeter
        var i = 0
        while (i < parts.length - 1 && d > parts[i]) {
            d -= parts[i]
            i += 1
        }
        var a = r > 0 ? d / r : 0
        var x0 = inset
        var y0 = inset
        switch (i) {
        case 0: return Qt.point(x0 + r + d, y0)
        case 1: return Qt.point(x0 + w - r + r * Math.sin(a), y0 + r - r * Math.cos(a))
        case 2: return Qt.point(x0 + w, y0 + r + d)
        case 3: return Qt.point(x0 + w - r + r * Math.cos(a), y0 + h - r + r * Math.sin(a))
        case 4: return Qt.point(x0 + w - r - d, y0 + h)
        case 5: return Qt.point(x0 + r - r * Math.sin(a), y0 + h - r + r * Math.cos(a))
        case 6: return Qt.point(x0, y0 + h - r - d)
        default: return Qt.point(x0 + r - r * Math.cos(a), y0 + r - r * Math.sin(a))
        }
    }

    readonly property var points: {
        const list = []
        if (perimeter <= 0)
            return list
        const steps = 32
        for (let k = 0; k <= steps; ++k)
            list.push(pointAt((start + length * k / steps) * perimeter))
        return list
    }

    ShapePath {
        strokeColor: sweep.color
        strokeWidth: sweep.lineWidth
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.MiterJoin
        PathPolyline {
            path: sweep.points
        }
    }
}
