import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The settings. (Placeholder: the settings views replace it with their
// tabs; this one covers the appearance and the reset.)
ColumnLayout {
    id: scene

    // The PreferenceStore: read(key), write(key, value), resetToDefaults().
    required property var preferences

    spacing: Theme.spacing.md

    function themeField(field) {
        const values = []
        for (let i = 0; i < Theme.themes.length; ++i)
            values.push(Theme.themes[i][field])
        return values
    }

    Text {
        text: Strings.text("Appearance")
        textFormat: Text.PlainText
        font: Theme.fonts.headline
        color: Theme.colors.primaryText
    }
    ComboBox {
        objectName: "settingsColorScheme"
        Layout.fillWidth: true
        model: [Strings.text("System"), Strings.text("Light"), Strings.text("Dark")]
        readonly property var values: ["auto", "light", "dark"]
        currentIndex: Math.max(0, values.indexOf(scene.preferences.read("colorSchemePreference")))
        onActivated: index => scene.preferences.write("colorSchemePreference", values[index])
    }
    Text {
        text: Strings.text("Theme")
        textFormat: Text.PlainText
        font: Theme.fonts.headline
        color: Theme.colors.primaryText
    }
    ComboBox {
        objectName: "settingsTheme"
        Layout.fillWidth: true
        model: scene.themeField("displayName")
        readonly property var values: scene.themeField("rawValue")
        currentIndex: Math.max(0, values.indexOf(Theme.theme))
        onActivated: index => scene.preferences.write("designTheme", values[index])
    }
    Text {
        text: Strings.text("Language")
        textFormat: Text.PlainText
        font: Theme.fonts.headline
        color: Theme.colors.primaryText
    }
    ComboBox {
        objectName: "settingsLanguage"
        Layout.fillWidth: true
        model: ["English", "Français", "Español"]
        readonly property var values: ["en", "fr", "es"]
        currentIndex: Math.max(0, values.indexOf(scene.preferences.read("appLanguage")))
        onActivated: index => scene.preferences.write("appLanguage", values[index])
    }
    SecondaryButton {
        objectName: "settingsReset"
        Layout.topMargin: Theme.spacing.md
        title: Strings.text("Reset to Defaults")
        onClicked: scene.preferences.resetToDefaults()
    }
}
