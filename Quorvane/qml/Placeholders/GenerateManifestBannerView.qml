import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The offer to export a prepared privacy manifest. (Placeholder: the
// privacy and SDK views give it its banner.)
GlassCard {
    id: banner
    objectName: "generateManifestBanner"

    signal exportRequested()

    style: "document"

    RowLayout {
        width: parent.width
        spacing: 12
        SymbolIcon {
            symbolName: "doc.badge.plus"
            color: Theme.colors.info
            size: 20
        }
        Text {
            Layout.fillWidth: true
            text: Strings.text("Generate PrivacyInfo.xcprivacy")
            textFormat: Text.PlainText
            font: Theme.fonts.headline
            color: Theme.colors.primaryText
            wrapMode: Text.Wrap
        }
        SecondaryButton {
            Layout.fillWidth: false
            Layout.preferredWidth: implicitWidth
            title: Strings.text("Export")
            onClicked: banner.exportRequested()
        }
    }
}
