import QtQuick
import QuorvaneDesignSystem

// A ring: a full track and, over it, an arc from the top turning clockwise
// to progress (0 to 1), with round caps. Painted, not a multisampled layer:
// the software renderer draws it as OpenGL does.
ArcRing {
    id: ring

    trackColor: "#22000000"
    arcColor: "green"
    lineWidth: 12
    minimumProgress: 0.001
}
