import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Results

// One finding of a deep-check category: its severity symbol, its message,
// and a link to Apple's documentation when it has a web address.
RowLayout {
    id: row

    required property deepCheckFinding finding
    required property ResultsScreenModel screen
    readonly property color severityColor: finding.severity === "error" ? Theme.colors.error
                                         : finding.severity === "warning" ? Theme.colors.amberForScheme : Theme.colors.info

    spacing: 8

    SymbolIcon {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 3
        Layout.preferredWidth: 16
        symbolName: row.finding.severity === "error" ? "xmark.octagon.fill"
                  : row.finding.severity === "warning" ? "exclamationmark.triangle.fill" : "info.circle.fill"
        color: row.severityColor
        size: Theme.fonts.caption.pixelSize + 3
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        StyledText {
            objectName: "findingMessage"
            Layout.fillWidth: true
            text: row.finding.message
            textStyle: "subheadline"
            wrapMode: Text.Wrap
        }
        ControlButton {
            id: link
            objectName: "findingDocLink"
            visible: row.finding.hasLink
            implicitWidth: implicitContentWidth
            implicitHeight: implicitContentHeight
            hoverEnabled: true
            Accessible.role: Accessible.Link
            Accessible.name: qsTr("Apple documentation")
            onClicked: row.screen.openLink(row.finding.docURL)
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            contentItem: StyledText {
                text: qsTr("Apple documentation")
                textStyle: "caption2"
                color: Theme.colors.info
                font.underline: link.hovered
            }
        }
    }
}
