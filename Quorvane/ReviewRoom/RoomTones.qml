pragma Singleton
import QtQuick
import QuorvaneDesignSystem

// The colours the review room's models and views name by their theme token
// (info for any other name), and tinted fills of them.
QtObject {
    function tone(name: string): color {
        switch (name) {
        case "error": return Theme.colors.error
        case "amberForScheme": return Theme.colors.amberForScheme
        case "successText": return Theme.colors.successText
        case "blue": return Theme.colors.blue
        case "accent": return Theme.colors.accent
        default: return Theme.colors.info
        }
    }
    // The named colour at opacity dark in the dark scheme, light otherwise.
    function tinted(name: string, dark: real, light: real): color {
        const c = tone(name)
        return Qt.rgba(c.r, c.g, c.b, Theme.dark ? dark : light)
    }
    // White at dark (dark scheme) or black at light.
    function neutral(dark: real, light: real): color {
        return Theme.dark ? Qt.rgba(1, 1, 1, dark) : Qt.rgba(0, 0, 0, light)
    }
}
