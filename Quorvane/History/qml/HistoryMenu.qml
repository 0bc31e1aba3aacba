import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// The context menu of an entry card, in the theme's look.
T.Menu {
    id: menu

    implicitWidth: 200
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    padding: 5

    delegate: HistoryMenuItem {}

    contentItem: ListView {
        implicitHeight: contentHeight
        model: menu.contentModel
        interactive: false
        clip: true
        currentIndex: menu.currentIndex
    }

    background: Rectangle {
        radius: 10
        color: Theme.dark ? Qt.rgba(0.17, 0.17, 0.19, 0.98) : Qt.rgba(0.99, 0.99, 1, 0.98)
        border.width: 1
        border.color: Theme.colors.adaptiveOverlay(0.12, 0.12)
    }
}
