import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// The tooltip of every control: its text is shown as plain text, never as
// markup, so a name from a scanned build or a remote announcement cannot
// render HTML or make the app fetch an image. Declared inside the item it
// explains, shown while `shown` holds (after `delay`):
//
//     T.Button {
//         id: button
//         PlainToolTip { shown: button.hovered; text: qsTr("Copy") }
//     }
//
// Long texts wrap within a readable width and end after a few lines.
T.ToolTip {
    id: tip

    property bool shown: false
    // Below its item by default; `above` puts it over the item.
    property bool above: false
    readonly property int maximumWidth: 360

    objectName: "plainToolTip"
    // Only in a window: an item made under a resting mouse (a screen
    // swapped below it) is hovered before it is placed in one.
    visible: shown && text.length > 0 && parent !== null && parent.Window.window !== null
    delay: 600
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
