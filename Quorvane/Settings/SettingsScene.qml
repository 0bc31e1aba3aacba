import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Settings

// The whole content of the settings window: the search bar along the top
// and, below it, the General, AI and About tabs or, while a search is
// entered, its results.
Rectangle {
    id: window
    objectName: "settingsScene"

    property SettingsWindowModel model
    // The interface language; every qsTr text of the view follows it at once.
    readonly property string language: Texts.language

    implicitWidth: 560
    implicitHeight: 460
    color: Theme.colors.windowBackground
    focus: true

    Keys.onEscapePressed: (event) => {
        event.accepted = window.model.handleEscape()
        if (event.accepted)
            window.forceActiveFocus()
    }

    Connections {
        target: window.model
        function onFocusSearchRequested() { searchField.forceActiveFocus() }
        function onSearchFocusedChanged() {
            if (!window.model.searchFocused && searchField.activeFocus)
                window.forceActiveFocus()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Search bar
        Rectangle {
            objectName: "settingsSearchBar"
            Layout.fillWidth: true
            implicitHeight: searchRow.implicitHeight + 16
            color: Qt.rgba(Theme.colors.secondaryText.r, Theme.colors.secondaryText.g, Theme.colors.secondaryText.b, 0.06)

            RowLayout {
                id: searchRow
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                spacing: 8

                SymbolIcon {
                    symbolName: "magnifyingglass"
                    color: Theme.colors.secondaryText
                    size: 14
                }
                FormTextField {
                    id: searchField
                    objectName: "settingsSearchField"
                    Layout.fillWidth: true
                    plain: true
                    font: Theme.fonts.callout
                    placeholderText: qsTr("Search settings…")
                    text: window.model.searchText
                    onTextEdited: window.model.searchText = text
                    onActiveFocusChanged: window.model.searchFocused = activeFocus
                    Keys.onEscapePressed: (event) => {
                        event.accepted = window.model.handleEscape()
                        window.forceActiveFocus()
                    }
                }
                ControlButton {
                    id: clearButton
                    objectName: "settingsSearchClear"
                    visible: window.model.showsClearButton
                    implicitWidth: 16
                    implicitHeight: 16
                    padding: 0
                    focusPolicy: Qt.NoFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Clear Search")
                    contentItem: SymbolIcon {
                        symbolName: "xmark.circle.fill"
                        color: Theme.colors.secondaryText
                        size: 14
                    }
                    background: Item {}
                    onClicked: {
                        window.model.clearSearch()
                        window.forceActiveFocus()
                    }
                }
            }

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.colors.adaptiveOverlay(0.1, 0.1)
            }
        }

        // Tabs or results
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                id: tabView
                objectName: "settingsTabView"
                anchors.fill: parent
                spacing: 0
                visible: opacity > 0
                opacity: window.model.showsResults ? 0 : 1

                Behavior on opacity {
                    enabled: !Motion.reduceMotion
                    NumberAnimation { duration: Motion.duration(180); easing.type: Easing.InOutQuad }
                }

                SettingsTabBar {
                    objectName: "settingsTabBar"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 10
                    tabs: window.model.tabs
                    selectedTab: window.model.selectedTab
                    onTabChosen: (tag) => window.model.selectedTab = tag
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    GeneralSettingsTab {
                        objectName: "generalTab"
                        anchors.fill: parent
                        model: window.model.general
                        visible: opacity > 0
                        opacity: window.model.selectedTab === 0 ? 1 : 0
                        Behavior on opacity {
                            enabled: !Motion.reduceMotion
                            NumberAnimation { duration: Motion.duration(200); easing.type: Easing.InOutQuad }
                        }
                    }
                    AISettingsTab {
                        objectName: "aiTab"
                        anchors.fill: parent
                        model: window.model.ai
                        visible: opacity > 0
                        opacity: window.model.selectedTab === 1 ? 1 : 0
                        Behavior on opacity {
                            enabled: !Motion.reduceMotion
                            NumberAnimation { duration: Motion.duration(200); easing.type: Easing.InOutQuad }
                        }
                    }
                    AboutSettingsTab {
                        objectName: "aboutTab"
                        anchors.fill: parent
                        model: window.model.about
                        visible: opacity > 0
                        opacity: window.model.selectedTab === 2 ? 1 : 0
                        Behavior on opacity {
                            enabled: !Motion.reduceMotion
                            NumberAnimation { duration: Motion.duration(200); easing.type: Easing.InOutQuad }
                        }
                    }
                }
            }

            SettingsSearchResults {
                id: results
                objectName: "settingsSearchResults"
                anchors.fill: parent
                model: window.model
                visible: opacity > 0
                opacity: window.model.showsResults ? 1 : 0
                transform: Translate { y: window.model.showsResults ? 0 : -12 }

                Behavior on opacity {
                    enabled: !Motion.reduceMotion
                    NumberAnimation { duration: Motion.duration(180); easing.type: Easing.InOutQuad }
                }
            }
        }
    }
}
