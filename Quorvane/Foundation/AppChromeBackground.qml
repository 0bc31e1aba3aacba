pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import QuorvaneDesignSystem
import Quorvane.Foundation

// The window's themed backdrop: four gradients stacked back to front, by
// the stored theme and the colour scheme. No interaction of its own.
Item {
    id: backdrop

    // The stored design theme; the Theme's current one by default.
    property string storedTheme: Theme.theme
    property bool dark: Theme.dark

    Accessible.ignored: true

    // The layers of the theme in the scheme, back to front.
    readonly property BackdropLayerList layers: BackdropLayerList {
        storedTheme: backdrop.storedTheme
        dark: backdrop.dark
    }

    Repeater {
        model: backdrop.layers

        Shape {
            id: layer
            required property int index
            required property real x1
            required property real y1
            required property real x2
            required property real y2
            required property color startColor
            required property color middleColor
            required property real middleAt
            required property color endColor
            objectName: "backdropLayer" + layer.index
            anchors.fill: parent
            ShapePath {
                strokeWidth: -1
                fillGradient: LinearGradient {
                    x1: layer.x1 * layer.width
                    y1: layer.y1 * layer.height
                    x2: layer.x2 * layer.width
                    y2: layer.y2 * layer.height
                    GradientStop {
                        position: 0
                        color: layer.startColor
                    }
                    GradientStop {
                        position: layer.middleAt
                        color: layer.middleColor
                    }
                    GradientStop {
                        position: 1
                        color: layer.endColor
                    }
                }
                startX: 0
                startY: 0
                PathLine { x: layer.width; y: 0 }
                PathLine { x: layer.width; y: layer.height }
                PathLine { x: 0; y: layer.height }
                PathLine { x: 0; y: 0 }
            }
        }
    }
}
