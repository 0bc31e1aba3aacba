import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// A single-line text field; secret fields show dots.
T.TextField {
    id: control

    property bool secret: false
    property bool plain: false

    echoMode: secret ? TextInput.Password : TextInput.Normal
    passwordCharacter: "\u2022"
    implicitWidth: Math.max(120, contentWidth + leftPadding + rightPadding)
    implicitHeight: 28
    leftPadding: plain ? 0 : 9
    rightPadding: plain ? 0 : 9
    verticalAlignment: TextInput.AlignVCenter
    font: Theme.fonts.body
    color: Theme.colors.primaryText
    selectionColor: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.35)
    selectedTextColor: Theme.colors.primaryText
    placeholderTextColor: Theme.colors.tertiaryText
    selectByMouse: true
    // Flags of distinct bits, added (which the QML compiler compiles).
    inputMethodHints: secret ? Qt.ImhSensitiveData + Qt.ImhNoPredictiveText + Qt.ImhNoAutoUppercase : Qt.ImhNone

    Accessible.role: Accessible.EditableText
    Accessible.passwordEdit: secret
    Accessible.name: placeholderText

    // The placeholder, drawn by hand (the template draws none).
    Text {
        x: control.leftPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height
        visible: control.length === 0 && control.preeditText.length === 0
        text: control.placeholderText
        textFormat: Text.PlainText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        visible: !control.plain
        radius: 7
        color: Theme.dark ? Qt.rgba(0, 0, 0, 0.25) : Qt.rgba(1, 1, 1, 0.98)
        border.width: control.activeFocus ? 2 : 1
        border.color: control.activeFocus ? Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.7)
                                          : Theme.dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.16)
    }
}
