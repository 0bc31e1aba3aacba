import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.MainViews

// The thin indigo bar across the top of the detail area while AI
// explanations are active: issue metadata goes to the chosen provider, in
// the selected model's mode. The first time it is on screen a tip under it
// explains what is sent and what stays local, until the tip is closed.
Rectangle {
    id: bar
    objectName: "aiModeBarView"

    property AIModeModel model

    implicitHeight: 24
    color: MainViews.indigo(Theme.dark)

    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("AI mode active. Issue metadata is sent to the selected AI provider. Your IPA stays local.")
    Accessible.description: qsTr("Some metadata sent to your AI provider")

    // The tip shows while the bar is on screen in a window (a popup needs
    // one to open in) and the tip is due.
    readonly property bool tipWanted: bar.visible && bar.Window.window !== null && bar.model !== null
                                      && bar.model.tipVisible
    property bool syncingTip: false
    function syncTip() {
        syncingTip = true
        if (tipWanted)
            tip.open()
        else
            tip.close()
        syncingTip = false
    }
    onTipWantedChanged: tipSync.restart()
    // A popup opens once its item has its window: one turn of the event loop later.
    Timer {
        id: tipSync
        interval: 0
        onTriggered: bar.syncTip()
    }

    // Each time the bar comes on screen counts for the tip.
    onVisibleChanged: {
        if (visible && model)
            model.barAppeared()
    }
    Component.onCompleted: {
        if (visible && model)
            model.barAppeared()
        tipSync.restart()
    }

    RowLayout {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 16)
        spacing: 6
        SymbolIcon {
            symbolName: "sparkles"
            color: Qt.rgba(1, 1, 1, 0.95)
            size: 11
        }
        Text {
            objectName: "aiModeBarText"
            Layout.fillWidth: true
            text: bar.model ? bar.model.barText : ""
            textFormat: Text.PlainText
            font.family: Theme.fonts.caption2.family
            font.pixelSize: Theme.fonts.caption2.pixelSize
            font.weight: Font.DemiBold
            font.letterSpacing: 0.3
            color: Qt.rgba(1, 1, 1, 0.95)
            elide: Text.ElideRight
        }
    }

    ThemedPopup {
        id: tip
        objectName: "aiModeBarTip"
        x: Math.round((bar.width - width) / 2)
        y: bar.height + 8
        width: Math.min(360, bar.width - 32)
        padding: 14
        // A hint: the keyboard stays where it was.
        focus: false
        closePolicy: T.Popup.CloseOnEscape
        onClosed: {
            // Closed by the user (not because the bar went away): for good.
            if (!bar.syncingTip && bar.model && bar.model.tipVisible)
                bar.model.closeTip()
        }

        background: Rectangle {
            radius: 12
            color: Theme.colors.panelBackground
            border.width: 1
            border.color: Theme.colors.cardStroke(0.16)
            // The arrow towards the bar.
            Rectangle {
                width: 12
                height: 12
                rotation: 45
                x: (parent.width - width) / 2
                y: -6
                color: Theme.colors.panelBackground
                border.width: 1
                border.color: Theme.colors.cardStroke(0.16)
                z: -1
            }
        }

        contentItem: RowLayout { // qmllint disable deferred-property-id
            spacing: 10
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                symbolName: "sparkles"
                color: MainViews.indigo(Theme.dark)
                size: 18
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    Layout.fillWidth: true
                    text: qsTr("AI Explanations Active")
                    textFormat: Text.PlainText
                    font: Theme.fonts.headline
                    color: Theme.colors.primaryText
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Issue metadata is sent to your selected AI provider using your API key to generate explanations. Your IPA binary, source code, and personal data never leave your Mac.")
                    textFormat: Text.PlainText
                    font: Theme.fonts.subheadline
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }
            ControlButton {
                id: closeTip
                objectName: "aiModeBarTipClose"
                Layout.alignment: Qt.AlignTop
                implicitWidth: 20
                implicitHeight: 20
                Accessible.name: qsTr("Close")
                onClicked: tip.close()
                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        symbolName: "xmark"
                        color: Theme.colors.secondaryText
                        size: 10
                    }
                }
                background: Rectangle {
                    radius: 10
                    color: closeTip.hovered ? Theme.colors.adaptiveOverlay(0.1, 0.06) : "transparent"
                }
            }
        }
    }
}
