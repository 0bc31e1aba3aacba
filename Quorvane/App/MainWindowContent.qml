import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane
import Quorvane.Foundation
import Quorvane.History

// The content of a main window: the toolbar, the sidebar and the detail
// column (scan, results or history). Everything below is rebuilt when the
// interface language changes; the window model keeps its state.
Rectangle {
    id: content
    objectName: "main-window-content"

    required property MainWindowModel model

    color: Theme.theme === "appleBlack" && Theme.dark ? "black" : Theme.colors.windowBackground

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Quorvane Release Readiness")

    Loader {
        id: languageScope
        anchors.fill: parent
        // A new language makes a new tree.
        property string language: content.model.scan.currentLanguage
        onLanguageChanged: {
            active = false
            active = true
        }
        sourceComponent: Component {
            ColumnLayout {
                spacing: 0

                MainToolbar {
                    Layout.fillWidth: true
                    // The file's ids stay in scope inside its components (qmllint cannot tell).
                    model: content.model // qmllint disable unqualified
                    sidebarWidth: sidebarColumn.visible ? sidebarColumn.width : 0
                }

                SplitView {
                    id: split
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    orientation: Qt.Horizontal

                    handle: Item {
                        implicitWidth: 1
                    }

                    Sidebar {
                        id: sidebarColumn
                        objectName: "sidebar"
                        model: content.model // qmllint disable unqualified
                        visible: content.model.sidebarVisible // qmllint disable unqualified
                        SplitView.minimumWidth: 180
                        SplitView.preferredWidth: 220
                        SplitView.maximumWidth: 260
                    }

                    Loader {
                        objectName: "detailColumn"
                        SplitView.fillWidth: true
                        SplitView.minimumWidth: 360
                        sourceComponent: content.model.scan.currentView === "history" ? historyScreen : detailArea // qmllint disable unqualified
                    }
                }
            }
        }
    }

    // A build dropped anywhere on the window.
    WindowDropTarget {
        anchors.fill: parent
        z: 100
        model: content.model
    }

    Component {
        id: detailArea
        DetailArea {
            model: content.model // qmllint disable unqualified
        }
    }
    Component {
        id: historyScreen
        HistoryView {
            // A new screen model for every visit.
            model: content.model.history.newScreen() // qmllint disable unqualified
        }
    }
}
