import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// The menu of the app (header menus, pickers, the toolbar's Export menu,
// context menus, the menu bar's menus): as wide as its widest item and as
// high as its items, on the theme's panel. Up and Down move between the
// items, Return or Space chooses one, Escape closes it. A menu of a menu
// bar (walksNeighbours) asks for the menu beside it with Left and Right.
T.Menu {
    id: menu

    // Left and Right ask for the neighbouring menu (stepRequested).
    property bool walksNeighbours: false
    // Left (-1) or Right (+1) was pressed in a menu that walksNeighbours.
    signal stepRequested(int step)

    // Never narrower than this.
    property real minimumWidth: 180
    // The widest item's own width.
    readonly property real widestItem: {
        var widest = 0
        for (var i = 0; i < menu.count; ++i) {
            var item = menu.itemAt(i)
            if (item)
                widest = Math.max(widest, item.implicitWidth)
        }
        return widest
    }

    implicitWidth: Math.max(minimumWidth, implicitBackgroundWidth + leftInset + rightInset,
                            widestItem + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 5
    margins: Theme.spacing.sm
    overlap: 1
    focus: true

    delegate: ThemedMenuItem {}

    contentItem: ListView {
        implicitHeight: contentHeight
        model: menu.contentModel
        interactive: Window.window ? contentHeight + menu.topPadding + menu.bottomPadding > menu.height : false
        clip: true
        currentIndex: menu.currentIndex
        boundsBehavior: Flickable.StopAtBounds

        // The keys of the focused item come up here.
        Keys.onLeftPressed: event => {
            event.accepted = menu.walksNeighbours
            if (menu.walksNeighbours)
                menu.stepRequested(menu.mirrored ? 1 : -1)
        }
        Keys.onRightPressed: event => {
            event.accepted = menu.walksNeighbours
            if (menu.walksNeighbours)
                menu.stepRequested(menu.mirrored ? -1 : 1)
        }
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.duration(120) }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Motion.duration(90) }
    }

    background: PanelBackground {
        implicitWidth: menu.minimumWidth
        implicitHeight: 36
        radius: Theme.radius.md
    }
}
