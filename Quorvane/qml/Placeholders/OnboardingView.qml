import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The first-run guide. (Placeholder: the onboarding views give it its
// three pages.)
ColumnLayout {
    id: guide

    signal openFile()
    signal trySample()
    signal finished()

    spacing: Theme.spacing.lg
    implicitWidth: 420

    Image {
        Layout.alignment: Qt.AlignHCenter
        source: "qrc:/qt/qml/Quorvane/app-icon.png"
        sourceSize.width: 128
        sourceSize.height: 128
        Layout.preferredWidth: 64
        Layout.preferredHeight: 64
        smooth: true
        mipmap: true
    }
    Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: Strings.text("Welcome Guide")
        textFormat: Text.PlainText
        font: Theme.fonts.title2
        color: Theme.colors.primaryText
        wrapMode: Text.Wrap
    }
    Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: Strings.text("Drop your first build, or scan a sample to preview what a report looks like.")
        textFormat: Text.PlainText
        font: Theme.fonts.body
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    PrimaryButton {
        objectName: "onboardingOpenFile"
        title: Strings.text("Open a File")
        onClicked: guide.openFile()
    }
    SecondaryButton {
        objectName: "onboardingTrySample"
        title: Strings.text("Try with sample IPA")
        onClicked: guide.trySample()
    }
    SecondaryButton {
        objectName: "onboardingSkip"
        title: Strings.text("Skip")
        onClicked: guide.finished()
    }
}
