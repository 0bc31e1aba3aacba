import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// The pop-up of the app (popovers, pickers' panels): as large as its
// content plus its padding, on the theme's panel, kept inside the window,
// closed by Escape or a press outside it and the item it belongs to (a
// press on that item is the item's: it toggles the pop-up). It fades in
// and out, at once under Reduce Motion.
T.Popup {
    id: popup

    property real cornerRadius: Theme.radius.lg

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: Theme.spacing.lg
    margins: Theme.spacing.sm
    focus: true
    // Flags of distinct bits, added (which the QML compiler compiles).
    closePolicy: T.Popup.CloseOnEscape + T.Popup.CloseOnPressOutsideParent

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.duration(140) }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Motion.duration(100) }
    }

    background: PanelBackground {
        radius: popup.cornerRadius
    }
}
