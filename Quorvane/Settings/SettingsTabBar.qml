import QtQuick

// The settings window's tab bar: one button per tab, its symbol above its
// title, the selected one on a tinted plate. tabs holds tag, title and
// symbol of the three tabs.
Row {
    id: bar

    property var tabs: []
    property int selectedTab: 0

    signal tabChosen(int tag)

    spacing: 4

    SettingsTabButton {
        objectName: "settingsTab0"
        tab: bar.tabs.length > 0 ? bar.tabs[0] : ({})
        selected: bar.selectedTab === 0
        onClicked: bar.tabChosen(0)
    }
    SettingsTabButton {
        objectName: "settingsTab1"
        tab: bar.tabs.length > 1 ? bar.tabs[1] : ({})
        selected: bar.selectedTab === 1
        onClicked: bar.tabChosen(1)
    }
    SettingsTabButton {
        objectName: "settingsTab2"
        tab: bar.tabs.length > 2 ? bar.tabs[2] : ({})
        selected: bar.selectedTab === 2
        onClicked: bar.tabChosen(2)
    }
}
