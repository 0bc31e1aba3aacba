import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// The always-visible scroll indicator of the history's scroll areas.
T.ScrollBar {
    id: bar

    implicitWidth: 10
    implicitHeight: 10
    padding: 2
    minimumSize: 0.08
    // Shown while there is something to scroll.
    policy: T.ScrollBar.AlwaysOn
    visible: size < 1

    contentItem: Rectangle {
        implicitWidth: 6
        implicitHeight: 6
        radius: Math.min(width, height) / 2
        color: Theme.colors.secondaryText
        opacity: bar.pressed ? 0.7 : bar.hovered ? 0.55 : 0.38
    }
}
