import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// Makes the item it fills a control: a stop of the Tab key, pressed by a
// click, Space, Return or Enter, named for a screen reader (which can press
// it too), its help shown as a tooltip, ringed while it has the keyboard
// focus. Put it inside a card or chip in place of a MouseArea (a tab of a
// tab row takes a TabPressArea). A screen reader hears a button: Qt gives
// a control the role of its type whenever accessibility turns on.
T.AbstractButton {
    id: area

    // What the control does, for the tooltip and the screen reader.
    property string help
    // The corner radius of what it fills, for the focus ring.
    property real radius: 12

    anchors.fill: parent
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Accessible.name: text
    Accessible.description: help
    // Out of a screen reader's reach while hidden (on a tab not shown).
    Accessible.ignored: !area.visible

    // Every way of pressing it ends in `clicked`; a disabled one does
    // nothing.
    function press() {
        if (area.enabled)
            area.clicked()
    }
    Accessible.onPressAction: area.press()
    Keys.onReturnPressed: area.press()
    Keys.onEnterPressed: area.press()

    background: FocusRing {
        control: area
        cornerRadius: area.radius
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    PlainToolTip {
        shown: area.hovered && !area.pressed
        text: area.help
    }
}
