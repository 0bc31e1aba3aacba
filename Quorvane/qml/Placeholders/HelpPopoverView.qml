import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The help popover: a link to the documentation. (Placeholder: the
// main-window views give it its content.)
ColumnLayout {
    id: help

    required property MainWindowModel model

    spacing: Theme.spacing.sm
    implicitWidth: 260

    Text {
        Layout.fillWidth: true
        text: Strings.text("Quorvane Help")
        textFormat: Text.PlainText
        font: Theme.fonts.headline
        color: Theme.colors.primaryText
    }
    SecondaryButton {
        objectName: "helpOpenDocumentation"
        size: "small"
        symbolName: "arrow.up.right.square"
        title: Strings.text("Open Quorvane Help")
        onClicked: help.model.openHelp()
    }
}
