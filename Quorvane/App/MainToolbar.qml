import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane
import Quorvane.Foundation
import Quorvane.MainViews

// The window's toolbar: the sidebar toggle and, on the right, rescan,
// search, export, help and the criteria status, with their popovers.
Rectangle {
    id: toolbar

    required property MainWindowModel model
    // Width of the part above the sidebar (0 when the sidebar is hidden).
    property real sidebarWidth: 0

    implicitHeight: 46
    color: Theme.theme === "appleBlack" && Theme.dark ? Qt.rgba(0, 0, 0, 1) : Theme.colors.windowBackground

    Rectangle {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: toolbar.sidebarWidth
        color: Theme.colors.overlaySubtle
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.colors.cardStroke(0.1)
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.sm
        anchors.rightMargin: Theme.spacing.md
        spacing: Theme.spacing.xs

        ToolbarButton {
            objectName: "toolbarToggleSidebar"
            symbolName: "sidebar.squares.leading"
            label: qsTr("Toggle Sidebar")
            tooltip: label
            checked: toolbar.model.sidebarVisible
            onClicked: toolbar.model.sidebarVisible = !toolbar.model.sidebarVisible
        }

        Item { Layout.fillWidth: true }

        ToolbarButton {
            objectName: "toolbarRescan"
            symbolName: "arrow.clockwise"
            label: qsTr("Rescan")
            tooltip: label
            enabled: toolbar.model.canRescan
            onClicked: toolbar.model.rescan()
        }
        ToolbarButton {
            objectName: "toolbarSearchIssues"
            symbolName: "magnifyingglass"
            label: qsTr("Search Issues")
            tooltip: label
            enabled: toolbar.model.hasResult
            onClicked: toolbar.model.searchIssues()
        }
        ToolbarButton {
            id: exportButton
            objectName: "toolbarExport"
            symbolName: "square.and.arrow.up"
            label: qsTr("Export")
            tooltip: label
            enabled: toolbar.model.hasResult
            onClicked: exportMenu.visible ? exportMenu.close() : exportMenu.popup(exportButton, 0, exportButton.height + 4)
            popupOpen: exportMenu.visible

            ThemedMenu {
                id: exportMenu
                objectName: "toolbarExportMenu"
                ThemedMenuItem {
                    objectName: "toolbarExportPDF"
                    text: qsTr("Export PDF…")
                    onTriggered: toolbar.model.exportPDF()
                }
                ThemedMenuItem {
                    objectName: "toolbarCopyJSON"
                    text: qsTr("Copy JSON Report")
                    onTriggered: toolbar.model.copyJSON()
                }
            }
        }
        ToolbarButton {
            objectName: "results-inspector-toggle"
            visible: toolbar.model.hasResultsScreen
            symbolName: toolbar.model.resultsInspectorShown ? "info.circle.fill" : "info.circle"
            label: qsTr("Toggle build inspector")
            tooltip: qsTr("Toggle build inspector (\u23181)").replace("\u2318", "Ctrl+")
            checked: toolbar.model.resultsInspectorShown
            onClicked: toolbar.model.toggleResultsInspector()
        }
        ToolbarButton {
            id: helpButton
            objectName: "toolbarHelp"
            symbolName: "questionmark.circle"
            label: qsTr("Quorvane Help")
            tooltip: qsTr("Open Quorvane Help")
            checked: toolbar.model.showHelpPopover
            popupOpen: toolbar.model.showHelpPopover
            onClicked: toolbar.model.toggleHelpPopover()

            ThemedPopup {
                objectName: "helpPopover"
                y: helpButton.height + 6
                x: helpButton.width - width
                visible: toolbar.model.showHelpPopover
                onClosed: toolbar.model.showHelpPopover = false

                HelpPopoverView {
                    helpURL: toolbar.model.helpURL
                    onOpenRequested: toolbar.model.openHelp()
                }
            }
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.preferredHeight: 18
            Layout.leftMargin: Theme.spacing.xxs
            Layout.rightMargin: Theme.spacing.xxs
            color: Theme.colors.cardStroke(0.14)
        }

        ToolbarButton {
            id: criteriaButton
            objectName: "toolbarCriteria"
            readonly property string state_: toolbar.model.criteria.toolbarState
            symbolName: toolbar.model.criteria.toolbarSymbol
            label: toolbar.model.criteria.toolbarLabel
            tooltip: toolbar.model.criteria.toolbarTooltip
            busy: state_ === "busy"
            tint: state_ === "update" ? Theme.colors.amberForScheme : Theme.colors.secondaryText
            checked: toolbar.model.showCriteriaPopover
            popupOpen: toolbar.model.showCriteriaPopover
            onClicked: toolbar.model.checkCriteria()

            ThemedPopup {
                objectName: "criteriaPopover"
                y: criteriaButton.height + 6
                x: criteriaButton.width - width
                visible: toolbar.model.showCriteriaPopover
                onClosed: toolbar.model.showCriteriaPopover = false

                CriteriaStatusPopoverView {
                    criteria: toolbar.model.criteria
                }
            }
        }
    }
}
