pragma ComponentBehavior: Bound

import QtQuick
import QuorvaneDesignSystem
import Quorvane

// A colour token: a chip of the colour over a checkerboard (so opacity
// shows) and its name.
Column {
    id: swatch

    property string name
    property color swatchColor

    width: 84
    spacing: Theme.spacing.xs

    Rectangle {
        id: tile
        width: parent.width
        height: 40
        radius: Theme.radius.sm
        color: Theme.dark ? "#3a3a3e" : "#ffffff"
        clip: true

        Grid {
            anchors.fill: parent
            columns: Math.ceil(width / 8)
            Repeater {
                model: Math.ceil(swatch.width / 8) * 5
                Rectangle {
                    required property int index
                    width: 8
                    height: 8
                    color: (Math.floor(index / Math.ceil(swatch.width / 8)) + index) % 2
                           ? (Theme.dark ? "#2a2a2e" : "#e9e9ee") : "transparent"
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: tile.radius
            color: swatch.swatchColor
            border.width: 1
            border.color: Theme.colors.overlayStrong
        }
    }
    Text {
        width: parent.width
        text: swatch.name
        font: Theme.fonts.caption
        color: Theme.colors.secondaryText
        elide: Text.ElideRight
    }
}
