import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The card through which a build is handed over: a click opens the file
// panel, the button scans the built-in sample. (Placeholder: the
// main-window views add the drop target and its motion.)
GlassCard {
    id: zone

    signal tapped()
    signal trySample()

    style: "document"
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: Strings.text("Drop zone. Drop an IPA file here or tap to open a file.")

    Item {
        width: parent.width
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        // Under the row, so the sample button keeps its own clicks.
        MouseArea {
            objectName: "dropZoneArea"
            anchors.fill: parent
            anchors.margins: -zone.padding
            cursorShape: Qt.PointingHandCursor
            onClicked: zone.tapped()
        }

        RowLayout {
            id: row
            width: parent.width
            spacing: 24

            Rectangle {
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: 72
                implicitHeight: 72
                radius: 18
                color: Qt.rgba(Theme.colors.blue.r, Theme.colors.blue.g, Theme.colors.blue.b, Theme.dark ? 0.2 : 0.1)
                border.width: 1.5
                border.color: Qt.rgba(Theme.colors.blue.r, Theme.colors.blue.g, Theme.colors.blue.b,
                                      zone.hovered ? 0.7 : 0.35)
                SymbolIcon {
                    anchors.centerIn: parent
                    symbolName: "tray.and.arrow.down.fill"
                    color: Theme.colors.blue
                    size: 30
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.minimumHeight: 94
                spacing: 6
                Item { Layout.fillHeight: true }
                Text {
                    objectName: "dropZoneTitle"
                    Layout.fillWidth: true
                    text: Strings.text("Drag & Drop IPA or xcarchive file")
                    textFormat: Text.PlainText
                    font: Theme.fonts.headline
                    color: Theme.colors.primaryText
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: Strings.text("Drop any .ipa or .xcarchive to run a full compliance scan.")
                    textFormat: Text.PlainText
                    font: Theme.fonts.subheadline
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
                Item { Layout.fillHeight: true }
            }
            SecondaryButton {
                objectName: "trySampleButton"
                Layout.fillWidth: false
                Layout.preferredWidth: implicitWidth
                Layout.alignment: Qt.AlignVCenter
                size: "small"
                symbolName: "play.circle.fill"
                title: Strings.text("Try with sample IPA")
                onClicked: zone.trySample()
            }
        }
    }
}
