import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The About panel: the app, its version and a close button. (Placeholder:
// the main-window views add the criteria version and the update checks.)
ColumnLayout {
    id: about

    property string version
    signal closeRequested()

    spacing: Theme.spacing.md
    implicitWidth: 320

    Image {
        Layout.alignment: Qt.AlignHCenter
        source: "qrc:/qt/qml/Quorvane/app-icon.png"
        sourceSize.width: 128
        sourceSize.height: 128
        Layout.preferredWidth: 72
        Layout.preferredHeight: 72
        smooth: true
        mipmap: true
    }
    Text {
        objectName: "aboutTitle"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: Strings.text("About Quorvane")
        textFormat: Text.PlainText
        font: Theme.fonts.title3
        color: Theme.colors.primaryText
    }
    Text {
        objectName: "aboutVersion"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: Strings.format("Version %@", [about.version])
        textFormat: Text.PlainText
        font: Theme.fonts.subheadline
        color: Theme.colors.secondaryText
    }
    Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: Strings.text("100% Offline • Your builds never leave your machine")
        textFormat: Text.PlainText
        font: Theme.fonts.footnote
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    PrimaryButton {
        objectName: "aboutClose"
        Layout.topMargin: Theme.spacing.sm
        title: Strings.text("Close")
        onClicked: about.closeRequested()
    }
}
