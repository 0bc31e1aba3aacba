pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// The offer to export a prefilled PrivacyInfo.xcprivacy; the export itself
// belongs to whoever places the banner (exportRequested).
Rectangle {
    id: banner

    signal exportRequested()

    objectName: "generate-manifest-banner"
    implicitHeight: column.implicitHeight + 28
    radius: 10
    color: Tones.alpha(Theme.colors.accent, 0.07)
    border.width: 1
    border.color: Tones.alpha(Theme.colors.accent, 0.18)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 14
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon {
                symbolName: "doc.badge.plus"
                color: Theme.colors.accent
                size: Theme.fonts.body.pixelSize + 3
            }
            StyledText {
                Layout.fillWidth: true
                text: qsTr("Generate PrivacyInfo.xcprivacy")
                textStyle: "headlineRounded"
                wrapMode: Text.Wrap
            }
        }
        StyledText {
            Layout.fillWidth: true
            text: qsTr("Quorvane detected Required Reason APIs in this build. Export a pre-filled PrivacyInfo.xcprivacy with all valid reason codes: then keep only those that apply to your actual usage.")
            textStyle: "subheadline"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
        PrimaryButton {
            objectName: "exportPrivacyManifest"
            Layout.fillWidth: false
            Layout.preferredWidth: implicitWidth
            symbolName: "arrow.down.doc"
            title: qsTr("Export PrivacyInfo.xcprivacy")
            onClicked: banner.exportRequested()
        }
    }
}
