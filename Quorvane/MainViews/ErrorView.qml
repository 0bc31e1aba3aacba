import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.MainViews

// The scan error card: the window's error line read for what it says
// (title, message and hint of its class), with "Try Another File" and a
// close button.
Item {
    id: card

    // The error line as the window holds it (outside text, shown plain).
    property string error
    property bool showsNewScan: true
    property bool showsDismiss: true
    signal newScan()
    signal dismiss()

    readonly property scanErrorCardValues classified: MainViews.errorCard(error)

    implicitWidth: glass.implicitWidth
    implicitHeight: glass.implicitHeight

    Accessible.role: Accessible.AlertMessage
    Accessible.name: classified.accessibilityLabel

    GlassCard {
        id: glass
        anchors.fill: parent
        style: "liquid"
        cornerRadius: 20
        material: "ultraThin"
        emphasized: false
        contentPadding: 24

        ColumnLayout {
            width: parent.width
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                SymbolIcon {
                    Layout.alignment: Qt.AlignVCenter
                    symbolName: "exclamationmark.circle.fill"
                    color: Theme.colors.red
                    size: 15
                }
                Text {
                    objectName: "errorTitle"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: card.classified.title
                    textFormat: Text.PlainText
                    font: Theme.fonts.headline
                    color: Theme.colors.red
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                ControlButton {
                    id: closeButton
                    objectName: "errorClose"
                    Layout.alignment: Qt.AlignVCenter
                    visible: card.showsDismiss
                    implicitWidth: 24
                    implicitHeight: 24
                    hoverEnabled: true
                    Accessible.name: qsTr("Close")
                    PlainToolTip {
                        shown: closeButton.hovered
                        text: qsTr("Close")
                    }
                    onClicked: card.dismiss()
                    contentItem: Item {
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbolName: "xmark"
                            color: closeButton.hovered ? Theme.colors.primaryText : Theme.colors.secondaryText
                            size: 11
                        }
                    }
                    background: Rectangle {
                        radius: 12
                        color: closeButton.hovered ? Theme.colors.adaptiveOverlay(0.1, 0.06) : "transparent"
                        FocusRing {
                            control: closeButton
                            cornerRadius: 12
                        }
                    }
                }
            }

            Text {
                objectName: "errorMessage"
                Layout.fillWidth: true
                // An empty line leaves no gap.
                visible: text.length > 0
                text: card.classified.message
                textFormat: Text.PlainText
                font: Theme.fonts.subheadline
                color: Theme.colors.primaryText
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "errorSuggestion"
                Layout.fillWidth: true
                text: card.classified.suggestion
                textFormat: Text.PlainText
                font: Theme.fonts.caption
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            TintedButton {
                objectName: "errorNewScan"
                Layout.topMargin: 4
                visible: card.showsNewScan
                title: qsTr("Try Another File")
                symbolName: "arrow.counterclockwise"
                tint: Theme.colors.red
                prominent: false
                onClicked: card.newScan()
            }
        }
    }

    // The red edge over the card.
    Rectangle {
        objectName: "errorCardEdge"
        anchors.fill: parent
        radius: 20
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(Theme.colors.red.r, Theme.colors.red.g, Theme.colors.red.b, 0.2)
    }
}
