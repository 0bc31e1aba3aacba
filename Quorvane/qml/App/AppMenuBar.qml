import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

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
        implicitHeight: 28
        leftPadding: Theme.spacing.md
        rightPadding: Theme.spacing.md
        contentItem: Text {
            text: barItem.text
            textFormat: Text.PlainText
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
        delegate: Menu {
            id: menu
            required property string modelData
            objectName: "menu-" + modelData
            title: Strings.text(modelData)
            implicitWidth: 260

            background: Rectangle {
                implicitWidth: 260
                radius: Theme.radius.md
                color: Theme.dark ? Qt.rgba(0.16, 0.17, 0.19, 0.98) : Qt.rgba(1, 1, 1, 0.98)
                border.width: 1
                border.color: Theme.colors.cardStroke(0.12)
            }

            Component.onCompleted: {
                const items = bar.app.menuItems(menu.modelData)
                for (let i = 0; i < items.length; ++i) {
                    const item = items[i]
                    if (item.divider)
                        menu.addItem(separator.createObject(null))
                    menu.addItem(entry.createObject(null, {
                        itemId: item.id,
                        text: item.text,
                        shortcutText: item.shortcutText
                    }))
                }
            }
        }
        onObjectAdded: (index, object) => bar.insertMenu(index, object as Menu)
        onObjectRemoved: (index, object) => bar.removeMenu(object as Menu)
    }

    Component {
        id: separator
        MenuSeparator {
            contentItem: Rectangle {
                implicitHeight: 1
                color: Theme.colors.cardStroke(0.1)
            }
        }
    }

    Component {
        id: entry
        MenuItem {
            id: item
            property string itemId
            property string shortcutText
            objectName: "menuItem-" + itemId
            implicitHeight: 30
            // The file's ids stay in scope inside its components (qmllint cannot tell).
            onTriggered: bar.app.triggerMenuItem(itemId) // qmllint disable unqualified

            contentItem: RowLayout {
                spacing: Theme.spacing.lg
                Text {
                    Layout.fillWidth: true
                    text: item.text
                    textFormat: Text.PlainText
                    font: Theme.fonts.subheadline
                    color: item.highlighted ? "white" : Theme.colors.primaryText
                    elide: Text.ElideRight
                }
                Text {
                    text: item.shortcutText
                    textFormat: Text.PlainText
                    font: Theme.fonts.footnote
                    color: item.highlighted ? Qt.rgba(1, 1, 1, 0.8) : Theme.colors.secondaryText
                }
            }
            background: Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                radius: Theme.radius.sm - 2
                color: item.highlighted ? Theme.colors.accent : "transparent"
            }
        }
    }
}
