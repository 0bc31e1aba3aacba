import QtQuick
import QuorvaneDesignSystem

// A soft shadow under a rounded rectangle the size of the parent, from a
// pre-blurred nine-patch image: it looks the same with every renderer.
BorderImage {
    id: shadow

    property real cornerRadius: Theme.radius.xxl
    property real blurRadius: 8
    property real offsetX: 0
    property real offsetY: 0
    // The shadow colour's opacity (the shadow is black).
    property real strength: 0.1

    // Whole pixels, the same for the image and its nine-patch border.
    readonly property int roundedRadius: Math.round(cornerRadius)
    readonly property int margin: Theme.shadowMargin(blurRadius)
    readonly property int borderSize: Theme.shadowBorder(roundedRadius, blurRadius)

    x: -margin + offsetX
    y: -margin + offsetY
    width: parent ? parent.width + 2 * margin : 0
    height: parent ? parent.height + 2 * margin : 0
    source: "image://quorvaneshadow/" + roundedRadius + "/" + blurRadius
    border.left: borderSize
    border.right: borderSize
    border.top: borderSize
    border.bottom: borderSize
    opacity: strength
    visible: strength > 0 && blurRadius >= 0
    smooth: true
}
