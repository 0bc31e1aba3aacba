import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem

// An alert: a title, a message and one or two buttons. The accept button
// holds the focus, so Return chooses it, unless it is destructive: then
// the reject button does. The reject button and Escape count as rejecting.
//
// Its parts are named after the alert: <partName>Title, <partName>Message,
// <partName>Accept and <partName>Reject.
ThemedDialog {
    id: alert

    property string message
    property string acceptTitle
    // No reject button when empty.
    property string rejectTitle
    property bool destructive: false
    property string partName: "alert"

    signal acceptChosen()
    signal rejectChosen()

    width: Math.min(360, (T.Overlay.overlay ? T.Overlay.overlay.width : 360) - 2 * Theme.spacing.lg)
    padding: 20
    cornerRadius: Theme.radius.lg

    // Whatever closes it without the accept button rejects it.
    property bool accepting: false
    // The default button takes the focus as the alert opens, before its
    // entrance has played, so a Return or Escape pressed at once counts.
    readonly property Item defaultButton: destructive && rejectTitle.length > 0 ? rejectButton : acceptButton
    onAboutToShow: {
        accepting = false
        defaultButton.focus = true
    }
    // Never takes the focus back from the button a key chose meanwhile.
    onOpened: if (!rejectButton.activeFocus && !acceptButton.activeFocus) defaultButton.forceActiveFocus()
    onClosed: {
        if (!accepting)
            rejectChosen()
    }

    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 12

        Text {
            objectName: alert.partName + "Title"
            Layout.fillWidth: true
            text: alert.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Theme.fonts.headline
            color: Theme.colors.primaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            objectName: alert.partName + "Message"
            Layout.fillWidth: true
            visible: alert.message.length > 0
            text: alert.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Theme.fonts.callout
            color: Theme.colors.secondaryText
            lineHeight: 1.15
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 6
            spacing: 10

            DialogButton {
                id: rejectButton
                objectName: alert.partName + "Reject"
                visible: alert.rejectTitle.length > 0
                role: "cancel"
                text: alert.rejectTitle
                onClicked: alert.close()
            }
            DialogButton {
                id: acceptButton
                objectName: alert.partName + "Accept"
                role: alert.destructive ? "destructive" : "default"
                text: alert.acceptTitle
                onClicked: {
                    alert.accepting = true
                    alert.acceptChosen()
                    alert.close()
                }
            }
        }
    }
}
