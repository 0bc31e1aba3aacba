import QtQuick
import QtQuick.Controls.Basic
import QuorvaneDesignSystem
import Quorvane
import Quorvane.Foundation
import Quorvane.Settings

// The settings window: a window of its own, of the settings' fixed size.
ApplicationWindow {
    id: window
    objectName: "settingsWindow"

    required property SettingsWindowModel model

    title: qsTr("Settings")
    width: 560
    height: 460
    minimumWidth: 560
    maximumWidth: 560
    minimumHeight: 460
    maximumHeight: 460
    color: Theme.colors.windowBackground
    font: Theme.fonts.body

    onVisibleChanged: window.model.windowVisible = visible

    SettingsScene {
        anchors.fill: parent
        model: window.model
    }
}
