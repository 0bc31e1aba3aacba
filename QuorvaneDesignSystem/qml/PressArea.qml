import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// Makes the item it fills a control: a stop of the Tab key, pressed by a
// click, Space, Return or Enter, named for a screen reader (which can press
// it too), its help shown as a tooltip, ringed while it has the keyboard
// focus. Put it inside a card, tab or chip in place of a MouseArea.
T.AbstractButton {
    id: area

    // What the control does, for the tooltip and the screen reader.
    property string help
    // The corner radius of what it fills, for the focus ring.
    property real radius: 12
    property int role: Accessible.Button

    anchors.fill: parent
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Accessible.role: role
    Accessible.name: text
    Accessible.description: help
    // Out of a screen reader's reach while hidden (on a tab not shown).
    Accessible.ignored: !area.visible

    Accessible.onPressAction: area.clicked()
    Keys.onReturnPressed: area.clicked()
    Keys.onEnterPressed: area.clicked()

    background: Rectangle {
        objectName: "pressAreaFocusRing"
        x: -3
        y: -3
        width: area.width + 6
        height: area.height + 6
        radius: area.radius + 3
        color: "transparent"
        border.width: 2
        border.color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.6)
        visible: area.visualFocus
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    PlainToolTip {
        shown: area.hovered && !area.pressed
        text: area.help
    }
}
