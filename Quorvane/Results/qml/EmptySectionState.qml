import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The placeholder of a section with nothing to show for this build.
ColumnLayout {
    spacing: 8

    Item { Layout.preferredHeight: 16 }
    SymbolIcon {
        Layout.alignment: Qt.AlignHCenter
        symbolName: "checkmark.seal.fill"
        color: Theme.colors.successText
        size: Theme.fonts.title2.pixelSize + 8
    }
    ResultsText {
        Layout.fillWidth: true
        text: Strings.text("Nothing to show in this section for this build.")
        textStyle: "subheadline"
        color: Theme.colors.secondaryText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    Item { Layout.preferredHeight: 16 }
}
