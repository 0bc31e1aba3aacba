pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QuorvaneDesignSystem
import Quorvane
import Quorvane.Foundation

// The menu bar, built from the application's menu table: File, Scan,
// Window and Help, each item with its text and shortcut.
MenuBar {
    id: bar
    objectName: "menuBar"

    required property AppState app

    background: Rectangle {
        implicitHeight: 28
        color: Theme.theme === "appleBlack" && Theme.dark ? "black" : Theme.colors.windowBackground
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Theme.colors.cardStroke(0.08)
        }
    }

    delegate: MenuBarItem {
        id: barItem
        // "menuBarItem-File" for the menu "menu-File".
        objectName: barItem.menu ? "menuBarItem-" + barItem.menu.objectName.substring(5) : ""
        // A title does not count as hovered while its own menu shows: the
        // bar then leaves its menu mode when Escape (or a chosen item)
        // closes the menu under a resting mouse, so the next click on a
        // title opens that title's menu instead of closing one that the
        // mouse's passing opened.
        hoverEnabled: !(barItem.menu && barItem.menu.visible)
        implicitHeight: 28
        // Qt 6.4 gives a bar's title the bar's own role, whatever is set,
        // and no action: a screen reader hears the title below instead.
        Accessible.ignored: true
        leftPadding: Theme.spacing.md
        rightPadding: Theme.spacing.md
        // The title's Alt letter, underlined while Alt is held (as the
        // desktop shows it).
        readonly property string mnemonic: bar.mnemonics[bar.indexOfMenu(barItem.menu)] ?? ""
        readonly property bool underlined: bar.app.mnemonicsShown && barItem.mnemonic.length > 0
        contentItem: Text {
            objectName: barItem.objectName + "-title"
            text: barItem.underlined ? bar.app.menuTitleMarkup(barItem.text, barItem.mnemonic) : barItem.text
            // (Styled only for the underline, over the escaped title.)
            textFormat: barItem.underlined ? Text.StyledText : Text.PlainText
            // A menu a screen reader opens with its press action.
            Accessible.role: Accessible.MenuItem
            Accessible.name: barItem.text
            Accessible.onPressAction: barItem.triggered()
            font: Theme.fonts.subheadline
            color: Theme.colors.primaryText
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: Theme.radius.sm - 2
            color: barItem.highlighted ? Theme.colors.overlayStrong : "transparent"
        }
    }

    Instantiator {
        model: bar.app.menuKeys
        delegate: ThemedMenu {
            id: menu
            required property string modelData
            objectName: "menu-" + modelData
            title: qsTr(modelData)
            minimumWidth: 260
            walksNeighbours: true
            onStepRequested: step => bar.openMenuAt((bar.indexOfMenu(menu) + step + bar.count) % bar.count)

            // The entries belong to their menu's list: made without an
            // owner, the script engine's collector would free them once
            // nothing in script refers to them, and the menu would open
            // empty.
            Component.onCompleted: {
                for (var item of bar.app.menuItems(menu.modelData)) {
                    if (item.divider)
                        menu.addItem(separator.createObject(menu.contentItem))
                    menu.addItem(entry.createObject(menu.contentItem, {
                        itemId: item.id,
                        text: item.text,
                        shortcutText: item.shortcutText
                    }))
                }
            }
        }
        onObjectAdded: (index, object) => bar.insertMenu(index, object as T.Menu)
        onObjectRemoved: (index, object) => bar.removeMenu(object as T.Menu)
    }

    // The keyboard's way in (the window's F10 and Alt shortcuts): a menu
    // opens with its first item highlighted; Up and Down walk the items,
    // Left and Right the menus, Return chooses, Escape closes.
    // The Alt letter of each menu, in the interface language.
    readonly property var mnemonics: {
        let titles = new Array(bar.count)
        for (let i = 0; i < bar.count; ++i) {
            let menu = bar.menuAt(i)
            titles[i] = menu ? menu.title : ""
        }
        return bar.app.menuMnemonics(titles)
    }

    function indexOfMenu(menu) {
        for (var i = 0; i < bar.count; ++i) {
            if (bar.menuAt(i) === menu)
                return i
        }
        return -1
    }
    function openMenuAt(index) {
        var item = bar.itemAt(index) as MenuBarItem
        if (item === null || item.menu === null)
            return
        // A menu still fading out after Escape is opened again.
        if (!item.menu.opened)
            item.triggered()
        item.menu.currentIndex = 0
    }

    Component {
        id: separator
        ThemedMenuSeparator {}
    }

    Component {
        id: entry
        ThemedMenuItem {
            property string itemId
            objectName: "menuItem-" + itemId
            onTriggered: bar.app.triggerMenuItem(itemId)
        }
    }
}
