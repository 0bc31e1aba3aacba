import QtQuick
import QtQuick.Controls.Basic
import QuorvaneDesignSystem
import Quorvane
import Quorvane.Foundation
import Quorvane.MainViews

// A main window: the menu bar, the window content (scrolling when the
// screen is smaller than its minimum size), the About sheet and overlay,
// the update notice and the keyboard shortcuts of the menus.
ApplicationWindow {
    id: window

    required property MainWindowModel model
    required property real minimumContentWidth
    required property real minimumContentHeight
    // What the window adds above its content (the menu bar).
    readonly property real chromeHeight: menuLoader.implicitHeight

    title: "Quorvane"
    font: Theme.fonts.body
    color: Theme.theme === "appleBlack" && Theme.dark ? "black" : Theme.colors.windowBackground

    menuBar: WindowLoader {
        id: menuLoader
        model: window.model
        // Rebuilt in a new interface language.
        property string language: window.model.scan.currentLanguage
        onLanguageChanged: {
            active = false
            active = true
        }
        sourceComponent: AppMenuBar {
            app: (parent as WindowLoader).model.app
        }
    }

    // The sidebar's ages advance only while a person can see them.
    Binding {
        target: window.model
        property: "recentScansInSight"
        value: window.visible && window.visibility !== Window.Minimized && window.visibility !== Window.Hidden
               && window.model.sidebarVisible
    }

    // The Obsidian theme lays solid black under everything in the dark scheme.
    background: Rectangle {
        objectName: "obsidianBackdrop"
        color: Theme.theme === "appleBlack" && Theme.dark ? "black" : Theme.colors.windowBackground
    }

    Flickable {
        id: scrollArea
        objectName: "windowScrollArea"
        anchors.fill: parent
        contentWidth: Math.max(width, window.minimumContentWidth)
        // The columns below scroll their own content: the window scrolls
        // only sideways (when narrower than its minimum), so one scroll
        // area takes the wheel on a screen lower than the window.
        contentHeight: height
        interactive: contentWidth > width || contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
            policy: scrollArea.contentHeight > scrollArea.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
        ScrollBar.horizontal: ScrollBar {
            policy: scrollArea.contentWidth > scrollArea.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        MainWindowContent {
            width: scrollArea.contentWidth
            height: scrollArea.contentHeight
            model: window.model
        }
    }

    // Automated runs may ask for the About panel over the content.
    Rectangle {
        objectName: "aboutOverlay"
        anchors.fill: parent
        visible: window.model.app.aboutOverlay
        color: Theme.dark ? Qt.rgba(0, 0, 0, 0.55) : Qt.rgba(0, 0, 0, 0.3)
        MouseArea {
            anchors.fill: parent
        }
        Rectangle {
            anchors.centerIn: parent
            width: overlayAbout.implicitWidth + 2 * Theme.spacing.xl
            height: overlayAbout.implicitHeight + 2 * Theme.spacing.xl
            radius: Theme.radius.xxl
            color: Theme.dark ? Qt.rgba(0.13, 0.14, 0.16, 1) : Qt.rgba(0.99, 0.99, 1, 1)
            border.width: 1
            border.color: Theme.colors.cardStroke(0.12)
            AboutView {
                id: overlayAbout
                anchors.centerIn: parent
                model: window.model.about
                onCheckForUpdatesRequested: window.model.app.triggerMenuItem("checkForUpdates")
            }
        }
    }

    ThemedDialog {
        id: aboutSheet
        objectName: "aboutSheet"
        visible: window.model.app.showAbout
        onClosed: window.model.app.showAbout = false
        // A panel opened again starts without the last status line.
        onOpened: window.model.about.reset()
        AboutView {
            model: window.model.about
            onCloseRequested: aboutSheet.close()
            onCheckForUpdatesRequested: window.model.app.triggerMenuItem("checkForUpdates")
        }
    }

    UpdateNoticeDialog {
        notice: window.model.app.updateNotice
    }

    // The menus' shortcuts, active while this window is.
    Instantiator {
        model: window.model.app.shortcutItems()
        delegate: Shortcut {
            required property menuEntry modelData
            sequence: modelData.shortcut
            onActivated: window.model.app.triggerMenuItem(modelData.id) // qmllint disable unqualified
        }
    }
    // The keyboard's way into the menu bar: F10 opens its first menu, Alt
    // with a menu's letter (in the interface language) that menu. They
    // answer while this window is active, a menu on screen or still
    // fading out included (a window-wide shortcut would wait until the
    // menu closed by Escape had finished fading, and a quick Alt+letter
    // right after it would open nothing).
    readonly property AppMenuBar menuBarItem: menuLoader.item as AppMenuBar
    Shortcut {
        sequence: "F10"
        context: Qt.ApplicationShortcut
        enabled: window.active && window.menuBarItem !== null
        onActivated: window.menuBarItem.openMenuAt(0)
    }
    Instantiator {
        model: window.menuBarItem !== null ? window.menuBarItem.mnemonics : []
        delegate: Shortcut {
            required property int index
            required property string modelData
            context: Qt.ApplicationShortcut
            enabled: window.active && modelData.length > 0 // qmllint disable unqualified
            sequence: "Alt+" + modelData
            onActivated: window.menuBarItem.openMenuAt(index) // qmllint disable unqualified
        }
    }
    Shortcut {
        sequence: "Ctrl+F"
        onActivated: window.model.searchIssues()
    }
}
