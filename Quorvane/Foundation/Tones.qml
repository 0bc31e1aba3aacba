pragma Singleton
import QtQuick
import QuorvaneDesignSystem

// The colours the results screen's models name by their theme token, and
// the dark-or-light choice of a tinted fill's opacity.
QtObject {
    function tone(name: string): color {
        switch (name) {
        case "error": return Theme.colors.error
        case "amberForScheme": return Theme.colors.amberForScheme
        case "successText": return Theme.colors.successText
        case "success": return Theme.colors.success
        case "info": return Theme.colors.info
        case "red": return Theme.colors.red
        case "green": return Theme.colors.green
        case "blue": return Theme.colors.blue
        case "orange": return Theme.colors.orange
        case "errorText": return Theme.colors.errorText
        case "warningText": return Theme.colors.warningText
        case "primaryText": return Theme.colors.primaryText
        default: return Theme.colors.secondaryText
        }
    }
    // The colour at a share of its opacity.
    function alpha(base: color, share: real): color {
        return Qt.rgba(base.r, base.g, base.b, base.a * share)
    }
    // dark in the dark scheme, light otherwise.
    function pick(dark: real, light: real): real {
        return Theme.dark ? dark : light
    }
    // White at dark (dark scheme) or black at light.
    function overlay(dark: real, light: real): color {
        return Theme.dark ? Qt.rgba(1, 1, 1, dark) : Qt.rgba(0, 0, 0, light)
    }
}
