import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// PressArea for one tab of a row of tabs: a screen reader hears a tab,
// selected or not, and presses it to show its page. The tab row's model
// says which tab is selected; pressing one only asks for it (`clicked`).
T.TabButton {
    id: area

    // The tab's page shows.
    property bool selected: false
    // What the tab shows, for the tooltip and the screen reader.
    property string help
    // The corner radius of what it fills, for the focus ring.
    property real radius: 12

    anchors.fill: parent
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    // The model decides the selection, not a click.
    checkable: false
    checked: area.selected

    Accessible.name: text
    Accessible.description: help
    Accessible.selected: area.selected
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
