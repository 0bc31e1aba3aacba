pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Issues

// The AI explanation of an expanded issue card: "Explain with AI" and
// "Cancel", the waiting row until the first piece, the explanation as it
// arrives and the error line.
ColumnLayout {
    id: section

    property AIExplanationController ai

    spacing: 8

    // "Explain with AI" and Cancel take turns: while an answer comes, the
    // one is disabled and the other shows. They change here, in one step
    // with the focus, so the keyboard focus passes from the one to the
    // other instead of being lost (and the page never jumps).
    property bool answering: false
    Component.onCompleted: section.answering = section.ai !== null && section.ai.busy
    Connections {
        target: section.ai
        function onBusyChanged() {
            const from = section.ai.busy ? explainButton : cancelButton
            const to = section.ai.busy ? cancelButton : explainButton
            const focused = from.activeFocus
            const reason = from.focusReason
            section.answering = section.ai.busy
            if (focused)
                to.forceActiveFocus(reason)
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Tones.alpha(Theme.colors.primaryText, Tones.pick(0.12, 0.1))
    }

    RowLayout {
        spacing: 8
        ControlButton {
            id: explainButton
            objectName: "aiExplainButton"
            enabled: !section.answering
            readonly property string label: section.answering ? qsTr("Thinking…") : qsTr("Explain with AI")
            leftPadding: 8
            rightPadding: 8
            topPadding: 4
            bottomPadding: 4
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            opacity: enabled ? 1 : 0.6
            Accessible.role: Accessible.Button
            Accessible.name: label
            onClicked: section.ai.explain()
            contentItem: RowLayout {
                spacing: 4
                SymbolIcon {
                    symbolName: "sparkles"
                    color: Theme.colors.accent
                    size: Theme.fonts.caption.pixelSize + 1
                }
                StyledText {
                    text: explainButton.label
                    textStyle: "caption"
                    weight: Font.DemiBold
                    color: Theme.colors.accent
                }
            }
            background: Rectangle {
                radius: height / 2
                color: Tones.alpha(Theme.colors.accent, explainButton.hovered && explainButton.enabled ? 0.16 : 0.1)
                border.width: 1
                border.color: Tones.alpha(Theme.colors.accent, 0.25)
            }
        }
        ControlButton {
            id: cancelButton
            objectName: "aiCancelButton"
            visible: section.answering
            leftPadding: 8
            rightPadding: 8
            topPadding: 4
            bottomPadding: 4
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Cancel")
            onClicked: section.ai.cancel()
            contentItem: RowLayout {
                spacing: 4
                SymbolIcon {
                    symbolName: "stop.circle"
                    color: Theme.colors.secondaryText
                    size: Theme.fonts.caption.pixelSize + 1
                }
                StyledText {
                    text: qsTr("Cancel")
                    textStyle: "caption"
                    weight: Font.DemiBold
                    color: Theme.colors.secondaryText
                }
            }
            background: Rectangle {
                radius: height / 2
                color: Tones.alpha(Theme.colors.secondaryText, cancelButton.hovered ? 0.16 : 0.1)
                border.width: 0
                border.color: Tones.alpha(Theme.colors.accent, 0.6)
            }
        }
    }

    RowLayout {
        objectName: "aiWaitingRow"
        visible: section.ai.waiting
        spacing: 4
        Spinner {
            size: 16
        }
        StyledText {
            text: qsTr("Thinking…")
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            textStyle: "caption2"
            color: Theme.colors.secondaryText
        }
    }

    Rectangle {
        objectName: "aiExplanationBox"
        visible: section.ai.response.length > 0
        Layout.fillWidth: true
        implicitHeight: boxColumn.implicitHeight + 16
        radius: 8
        color: Tones.alpha(Theme.colors.accent, Tones.pick(0.08, 0.05))
        border.width: 1
        border.color: Tones.alpha(Theme.colors.accent, 0.18)

        ColumnLayout {
            id: boxColumn
            anchors.fill: parent
            anchors.margins: 8
            spacing: 4
            RowLayout {
                spacing: 4
                SymbolIcon {
                    symbolName: "sparkles"
                    color: Theme.colors.accent
                    size: Theme.fonts.caption.pixelSize + 1
                }
                StyledText {
                    Layout.fillWidth: true
                    text: qsTr("AI Explanation")
                    textStyle: "caption"
                    weight: Font.DemiBold
                    color: Theme.colors.secondaryText
                }
                Spinner {
                    visible: section.ai.busy
                    size: 14
                }
            }
            TextEdit {
                objectName: "aiExplanationText"
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTr("AI Explanation")
                Accessible.description: text
                Layout.fillWidth: true
                text: section.ai.response
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font: Theme.fonts.subheadline
                color: Theme.colors.primaryText
                selectionColor: Tones.alpha(Theme.colors.accent, 0.35)
                selectedTextColor: Theme.colors.primaryText
            }
        }
    }

    StyledText {
        objectName: "aiErrorLine"
        visible: section.ai.error.length > 0
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Layout.fillWidth: true
        text: section.ai.error
        textStyle: "caption2"
        color: Theme.colors.error
        wrapMode: Text.Wrap
    }
}
