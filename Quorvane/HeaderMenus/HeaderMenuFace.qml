pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.HeaderMenus

// A header menu: its face shows the current choice; pressing it opens the
// rows, each with a check mark at the current one.
ControlButton {
    id: face
    focusRingRadius: 12

    // The menu's face, rows and choice.
    property HeaderMenuModel menu
    // The interface language; every qsTr text of the view follows it at once.
    readonly property string language: Texts.language
    property real controlHeight: 28
    property string tooltip
    property string hint
    property string accessibleLabel
    // The language face strokes its outline on the edge; the others inside.
    property bool strokeOnEdge: false
    property bool showSubtitles: false
    property color checkColor: Theme.colors.primaryText

    // The face's colours in the current scheme (clear without a menu).
    property menuFaceLook blankLook
    readonly property menuFaceLook look: face.menu === null ? face.blankLook
                                         : Theme.dark ? face.menu.darkLook : face.menu.lightLook
    readonly property color foreground: face.look.hasForeground ? face.look.foreground : Theme.colors.secondaryText

    implicitWidth: implicitContentWidth + 16
    implicitHeight: controlHeight
    padding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Accessible.role: Accessible.ButtonMenu
    Accessible.name: accessibleLabel
    Accessible.description: hint

    onClicked: menuPopup.visible ? menuPopup.close() : face.openMenu()

    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: contentRow.implicitWidth
        implicitHeight: contentRow.implicitHeight

        RowLayout {
            id: contentRow
            anchors.centerIn: parent
            spacing: 4

            SymbolIcon {
                objectName: "faceSymbol"
                Layout.preferredWidth: 14
                Layout.preferredHeight: 14
                symbolName: face.menu !== null ? face.menu.faceSymbol : ""
                color: face.foreground
                size: 13
            }
            Text {
                objectName: "faceText"
                text: face.menu !== null ? face.menu.faceText : ""
                textFormat: Text.PlainText
                font.family: Theme.fonts.caption.family
                font.pixelSize: Theme.fonts.caption.pixelSize + 1
                font.weight: Font.DemiBold
                color: face.foreground
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor((Theme.fonts.caption.pixelSize + 1) * 0.8)
                elide: Text.ElideRight
                Layout.maximumWidth: 120
            }
            SymbolIcon {
                Layout.preferredWidth: 8
                Layout.preferredHeight: 14
                symbolName: "chevron.down"
                color: face.foreground
                size: 8
            }
        }
    }

    background: Item {
        Rectangle {
            objectName: "faceFill"
            anchors.fill: parent
            radius: 12
            color: face.look.fill
        }
        Rectangle {
            objectName: "faceOutline"
            anchors.fill: parent
            anchors.margins: face.strokeOnEdge ? -0.5 : 0
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: face.look.outline
        }
    }

    PlainToolTip {
        shown: face.hovered && !menuPopup.visible
        showAfter: 700
        text: face.tooltip
    }

    // Opens the menu below the face with its current row highlighted (the
    // arrow keys move from there).
    function openMenu() {
        menuPopup.popup(face, 0, face.height + 4)
        if (face.menu !== null && face.menu.currentRow >= 0 && face.menu.currentRow < menuPopup.count)
            menuPopup.currentIndex = face.menu.currentRow
    }

    ThemedMenu {
        id: menuPopup
        objectName: "menuPopup"
        minimumWidth: 200

        // One item per row, kept while the rows change (a choice updates
        // their texts and check marks in place).
        Instantiator {
            model: face.menu !== null ? face.menu.rows : null
            delegate: ThemedMenuItem {
                id: row
                required property string value
                required property string title
                required property string caption
                required property string symbol
                required property bool chosen
                objectName: "menuRow_" + row.value
                text: row.title
                subtitle: face.showSubtitles ? row.caption : ""
                symbolName: row.symbol
                showsCheck: true
                checked: row.chosen
                checkColor: row.highlighted ? "white" : face.checkColor
                onTriggered: face.menu.choose(row.value)
            }
            onObjectAdded: (index, object) => menuPopup.insertItem(index, object)
            onObjectRemoved: (index, object) => menuPopup.takeItem(index)
        }
    }
}
