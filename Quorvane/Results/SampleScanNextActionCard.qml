import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Results

// After the built-in sample: "Sample scan complete" and the way to scan
// one's own build. The button sits at the trailing edge when the row has
// room for it, under the message otherwise.
TintedPanel {
    id: card
    objectName: "sample-scan-next-action-card"

    required property ResultsScreenModel screen
    readonly property bool inRow: width - 32 >= message.implicitWidth + 16 + button.implicitWidth

    tint: Theme.colors.blue
    fillDark: 0.16
    fillLight: 0.10
    edge: Theme.colors.blue
    strokeDark: 0.24
    strokeLight: 0.24
    radius: 16
    implicitHeight: layout.implicitHeight + 32

    GridLayout {
        id: layout
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 16
        columns: card.inRow ? 2 : 1
        columnSpacing: 16
        rowSpacing: 12

        RowLayout {
            id: message
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 12
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 30
                Layout.preferredHeight: 30
                symbolName: "sparkles.rectangle.stack.fill"
                color: Theme.colors.blue
                size: 24
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                StyledText {
                    Layout.fillWidth: true
                    text: qsTr("Sample scan complete")
                    textStyle: "headline"
                    wrapMode: Text.Wrap
                }
                StyledText {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 360
                    text: qsTr("Now scan your own .ipa or .xcarchive to see real Review Room gates and export-ready release evidence.")
                    textStyle: "subheadline"
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }
        }
        ProminentTintButton {
            id: button
            objectName: "sample-scan-own-archive-button"
            Layout.alignment: card.inRow ? Qt.AlignRight + Qt.AlignVCenter : Qt.AlignLeft
            title: qsTr("Scan your own archive")
            symbolName: "doc.badge.plus"
            tint: Theme.colors.blue
            onClicked: card.screen.scanOwnArchive()
        }
    }
}
