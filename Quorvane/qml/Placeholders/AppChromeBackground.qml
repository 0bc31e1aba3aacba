import QtQuick
import QuorvaneDesignSystem

// The themed window background: the theme's window colour under a soft
// glow. (The main-window views replace this with the full layered look.)
Rectangle {
    color: Theme.theme === "appleBlack" && Theme.dark ? "black" : Theme.colors.windowBackground
    clip: true

    GlowBackdrop {
        x: -width * 0.35
        y: -height * 0.45
        width: Math.max(parent.width, parent.height) * 1.1
        height: width
        colors: [Theme.colors.backdropGlow, Qt.rgba(0, 0, 0, 0), Qt.rgba(0, 0, 0, 0)]
        startRadius: 0
        endRadius: width / 2
    }
}
