import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane
import Quorvane.Foundation
import Quorvane.History
import Quorvane.Scan
import Quorvane.Onboarding

// The content of a main window: the toolbar, the sidebar and the detail
// column (scan, results or history), and the first-run guide over them.
// Everything below is rebuilt when the interface language changes; the
// window model keeps its state.
Rectangle {
    id: content
    objectName: "main-window-content"

    required property MainWindowModel model

    color: Theme.theme === "appleBlack" && Theme.dark ? "black" : Theme.colors.windowBackground

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Quorvane Release Readiness")

    // A build dropped anywhere on the window. It lies under the content,
    // so a drop target inside it (the drop zone) takes the drags over
    // itself and shows its own states; the window takes the rest.
    WindowDropTarget {
        id: windowDrop
        anchors.fill: parent
        model: content.model
    }

    WindowLoader {
        id: languageScope
        anchors.fill: parent
        model: content.model
        // A new language makes a new tree.
        property string language: content.model.scan.currentLanguage
        onLanguageChanged: {
            active = false
            active = true
        }
        sourceComponent: Component {
            ColumnLayout {
                id: columns
                readonly property MainWindowModel window: (parent as WindowLoader).model
                spacing: 0

                MainToolbar {
                    Layout.fillWidth: true
                    model: columns.window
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
                        model: columns.window
                        visible: columns.window.sidebarVisible
                        SplitView.minimumWidth: 180
                        SplitView.preferredWidth: 220
                        SplitView.maximumWidth: 260
                    }

                    WindowLoader {
                        objectName: "detailColumn"
                        SplitView.fillWidth: true
                        SplitView.minimumWidth: 360
                        model: columns.window
                        sourceComponent: columns.window.scan.currentView === "history" ? historyScreen : detailArea
                    }
                }

                Component {
                    id: detailArea
                    DetailArea {
                        model: (parent as WindowLoader).model
                    }
                }
                // The first-run guide, over whichever screen shows (it
                // leaves the history screen in place); each presentation
                // starts on its first page.
                ThemedDialog {
                    id: onboarding
                    objectName: "onboardingSheet"
                    // Opens once the window is there to open in.
                    visible: columns.window.showOnboarding && columns.Window.window !== null
                    padding: 0
                    onAboutToShow: guide.reset()
                    onClosed: columns.window.showOnboarding = false

                    OnboardingView {
                        cornerRadius: Theme.radius.xxl
                        model: OnboardingModel {
                            id: guide
                            onDismissRequested: onboarding.close()
                            onOpenFileRequested: columns.window.chooseFile()
                            onTrySampleRequested: columns.window.scanSample()
                        }
                    }
                }

                Component {
                    id: historyScreen
                    HistoryView {
                        // A new screen model for every visit.
                        model: (parent as WindowLoader).model.history.newScreen()
                    }
                }
            }
        }
    }

    // Where a drag the window takes will go, over everything.
    DropHighlight {
        anchors.fill: parent
        anchors.margins: 10
        z: 100
        shown: windowDrop.containsDrag
    }
}
