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
    readonly property var layers: AppChrome.backdropLayers(storedTheme, dark)

    Accessible.ignored: true

    Repeater {
        model: backdrop.layers

        Shape {
            id: layer
            required property var modelData
            required property int index
            objectName: "backdropLayer" + index
            anchors.fill: parent
            ShapePath {
                strokeWidth: -1
                fillGradient: LinearGradient {
                    x1: layer.modelData.x1 * layer.width
                    y1: layer.modelData.y1 * layer.height
                    x2: layer.modelData.x2 * layer.width
                    y2: layer.modelData.y2 * layer.height
                    GradientStop {
                        position: 0
                        color: layer.modelData.colors[0]
                    }
                    GradientStop {
                        position: layer.modelData.colors.length > 2 ? 0.5 : 1
                        color: layer.modelData.colors[1]
                    }
                    GradientStop {
                        position: 1
                        color: layer.modelData.colors[layer.modelData.colors.length - 1]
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
