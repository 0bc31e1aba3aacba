import QtQuick
import QtQuick.Controls.Basic
import QuorvaneDesignSystem
import Quorvane

// The settings window.
ApplicationWindow {
    id: window
    objectName: "settingsWindow"

    required property var preferences

    title: Strings.text("Settings")
    width: 460
    height: 420
    minimumWidth: 380
    minimumHeight: 360
    color: Theme.colors.windowBackground
    font: Theme.fonts.body

    SettingsScene {
        anchors.fill: parent
        anchors.margins: Theme.spacing.xl
        preferences: window.preferences
    }
}
