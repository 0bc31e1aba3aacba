import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// The button every clickable control of the app is made of (buttons, chips,
// faces of menus, headers of cards, rows): a click, Space, and a screen
// reader's press all end in `clicked`, so a control has one handler
// (onClicked) whichever way it is pressed. Return and Enter press it too
// where the desktop's convention has them do so (a default button, a row of
// a list, a card's header): set pressesOnReturn. It is a stop of the Tab key
// and wears the design system's focus ring while the keyboard has put the
// focus on it. A control draws its own look in contentItem and background.
T.Button {
    id: button

    // Return and Enter press it (default buttons, list rows, cards).
    property bool pressesOnReturn: false
    // The corner radius of the control's shape, for the focus ring.
    property real focusRingRadius: Math.min(height / 2, 8)

    // What a click does, for any other way of pressing: a disabled control
    // does nothing, a checkable one changes its state first, as a click
    // does.
    function press() {
        if (!button.enabled)
            return
        if (button.checkable) {
            button.toggle()
            button.toggled()
        }
        button.clicked()
    }

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Accessible.onPressAction: button.press()
    Keys.onReturnPressed: event => {
        if (button.pressesOnReturn)
            button.press()
        else
            event.accepted = false
    }
    Keys.onEnterPressed: event => {
        if (button.pressesOnReturn)
            button.press()
        else
            event.accepted = false
    }

    FocusRing {
        control: button
        cornerRadius: button.focusRingRadius
    }
}
