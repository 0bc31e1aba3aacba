pragma ComponentBehavior: Bound

import QtQuick
import Quorvane.Foundation

// The settings window's tab bar: one button per tab, its symbol above its
// title, the selected one on a tinted plate. tabs holds the tabs as
// SettingsTabEntry records (tag, title and symbol).
Row {
    id: bar

    property RecordListModel tabs
    property int selectedTab: 0

    signal tabChosen(int tag)

    spacing: 4

    Repeater {
        model: bar.tabs

        SettingsTabButton {
            id: tabButton
            objectName: "settingsTab" + tabButton.tag
            selected: bar.selectedTab === tabButton.tag
            onClicked: bar.tabChosen(tabButton.tag)
        }
    }
}
