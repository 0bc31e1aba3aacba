import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// The tooltip of every control: its text is shown as plain text, never as
// markup, so a name from a scanned build or a remote announcement cannot
// render HTML or make the app fetch an image. Declared inside the item it
// explains, shown while `shown` holds (after `showAfter`):
//
//     T.Button {
//         id: button
//         PlainToolTip { shown: button.hovered; text: qsTr("Copy") }
//     }
//
// The wait is its own timer, not the popup's delay: the popup's timer opens
// it when it fires, even for an item that left its window meanwhile (a
// delegate taken away as a new language rebuilds a list, whose bindings
// stop at once while the item itself goes a moment later). This timer
// belongs to the item, stops with its bindings, and opens the tooltip only
// for an item still in a window.
//
// Long texts wrap within a readable width and end after a few lines.
T.ToolTip {
    id: tip

    property bool shown: false
    // How long `shown` holds before the tooltip shows (milliseconds).
    property int showAfter: 600
    // Below its item by default; `above` puts it over the item.
    property bool above: false
    readonly property int maximumWidth: 360
    // Only in a window: an item made under a resting mouse (a screen
    // swapped below it) is hovered before it is placed in one.
    readonly property bool wanted: shown && text.length > 0 && parent !== null && parent.Window.window !== null
    // The wait is over (set by the timer, cleared when `wanted` ends).
    property bool waited: false

    objectName: "plainToolTip"
    visible: wanted && (waited || showAfter <= 0)
    delay: 0
    onWantedChanged: {
        if (!wanted)
            waited = false
    }

    Timer {
        interval: Math.max(1, tip.showAfter)
        running: tip.wanted && !tip.waited && tip.showAfter > 0
        // Looked at again as it fires: the item may have left its window
        // since.
        onTriggered: tip.waited = tip.parent !== null && tip.parent.Window.window !== null
    }
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? (above ? -height - 6 : parent.height + 6) : 0
    margins: 6
    padding: 6
    width: Math.min(implicitWidth, maximumWidth)
    // Flags of distinct bits, added (which the QML compiler compiles).
    closePolicy: T.Popup.CloseOnEscape + T.Popup.CloseOnPressOutsideParent + T.Popup.CloseOnReleaseOutsideParent
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    contentItem: Text {
        objectName: "plainToolTipText"
        text: tip.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 8
        elide: Text.ElideRight
        font: Theme.fonts.caption
        color: Theme.colors.primaryText
    }

    background: Rectangle {
        radius: 5
        color: Theme.dark ? Qt.rgba(0.2, 0.2, 0.22, 0.97) : Qt.rgba(0.98, 0.98, 0.98, 0.97)
        border.width: 1
        border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.12)
    }
}
