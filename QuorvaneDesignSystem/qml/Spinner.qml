import QtQuick
import QtQuick.Shapes
import QuorvaneDesignSystem

// The one spinner: a small turning arc, work under way. It stands still
// under Reduce Motion.
Item {
    id: spinner

    property color color: Theme.colors.secondaryText
    property real size: 12

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Shape {
        id: arc
        anchors.fill: parent

        ShapePath {
            strokeColor: spinner.color
            strokeWidth: Math.max(1.5, spinner.size / 7)
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: spinner.size / 2
                centerY: spinner.size / 2
                radiusX: spinner.size / 2 - 1.5
                radiusY: spinner.size / 2 - 1.5
                startAngle: 0
                sweepAngle: 270
            }
        }

        RotationAnimator on rotation {
            running: spinner.visible && !Motion.reduceMotion
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
        }
    }
}
