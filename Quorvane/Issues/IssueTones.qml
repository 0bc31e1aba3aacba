pragma Singleton
import QtQuick
import QuorvaneDesignSystem

// Colours of the issue and privacy views: a colour at an opacity, a pair
// of opacities for the dark and the light scheme, and the tints the views
// name by role.
QtObject {
    function alpha(color, opacity) {
        return Qt.rgba(color.r, color.g, color.b, color.a * opacity)
    }
    // The colour at the dark opacity in the dark scheme, else the light one.
    function pair(color, dark, light) {
        return alpha(color, Theme.dark ? dark : light)
    }
    // The primary text colour at a pair of opacities.
    function primary(dark, light) {
        return pair(Theme.colors.primaryText, dark, light)
    }
    // White in the dark scheme, black in the light one, at a pair of opacities.
    function edge(dark, light) {
        return Theme.dark ? Qt.rgba(1, 1, 1, dark) : Qt.rgba(0, 0, 0, light)
    }
    function severityColor(severity) {
        return severity === "critical" ? Theme.colors.error
             : severity === "warning" ? Theme.colors.amberForScheme : Theme.colors.info
    }
    // A theme colour by name ("successText", "warningText", "errorText");
    // the primary text colour for anything else.
    function named(name) {
        return name.length > 0 && Theme.colors[name] !== undefined ? Theme.colors[name] : Theme.colors.primaryText
    }
}
