import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Settings

// The AI tab: the AI explanations switch, the model, and the API key of the
// provider that serves the chosen model.
Item {
    id: tab

    property AISettingsModel model

    FormPage {
        anchors.fill: parent

        FormSection {
            objectName: "aiExplanationsSection"
            header: qsTr("AI Explanations")
            footer: qsTr("Sends issue type and scan metadata to the selected AI provider using your API key. No IPA content, no personal data is transmitted. Disabled by default.")

            FormRow {
                label: qsTr("Enable AI Explanations")
                separator: false
                FormSwitch {
                    objectName: "aiEnabledSwitch"
                    Accessible.name: qsTr("Enable AI Explanations")
                    checked: tab.model.enabled
                    onToggled: tab.model.enabled = checked
                }
            }
        }

        FormSection {
            objectName: "modelSection"
            header: qsTr("Model")

            FormRow {
                label: qsTr("Model")
                separator: false
                FormPicker {
                    label: qsTr("Model")
                    objectName: "modelPicker"
                    minimumWidth: 220
                    model: tab.model.models
                    currentIndex: tab.model.modelIndex
                    onActivated: (index) => tab.model.modelId = valueAt(index)
                }
            }
            Item {
                Layout.fillWidth: true
                implicitHeight: usage.implicitHeight + 14

                Text {
                    id: usage
                    objectName: "usageLine"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    text: tab.model.usageLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.fonts.caption
                    color: Theme.colors.secondaryText

                    Behavior on text {
                        enabled: !Motion.reduceMotion
                        SequentialAnimation {
                            NumberAnimation { target: usage; property: "opacity"; to: 0; duration: Motion.duration(100); easing.type: Easing.InOutQuad }
                            PropertyAction {}
                            NumberAnimation { target: usage; property: "opacity"; to: 1; duration: Motion.duration(100); easing.type: Easing.InOutQuad }
                        }
                    }
                }
            }
        }

        FormSection {
            objectName: "keySection"
            header: tab.model.keySectionHeader

            Item {
                Layout.fillWidth: true
                implicitHeight: keyColumn.implicitHeight + 24

                ColumnLayout {
                    id: keyColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    anchors.leftMargin: 14
                    spacing: 10

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8

                        FormTextField {
                            id: keyField
                            objectName: "keyField"
                            Layout.fillWidth: true
                            secret: !tab.model.showKey
                            placeholderText: tab.model.keyPlaceholder
                            text: tab.model.apiKeyDraft
                            onTextEdited: tab.model.apiKeyDraft = text
                        }
                        ControlButton {
                            id: showKeyButton
                            objectName: "showKeyButton"
                            implicitWidth: 28
                            implicitHeight: 28
                            padding: 0
                            focusPolicy: Qt.StrongFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: tab.model.showKey ? qsTr("Hide Key") : qsTr("Show Key")
                            contentItem: SymbolIcon {
                                objectName: "showKeySymbol"
                                symbolName: tab.model.showKey ? "eye.slash" : "eye"
                                color: Theme.colors.secondaryText
                                size: 16
                            }
                            background: Rectangle {
                                radius: 6
                                color: showKeyButton.hovered ? Theme.colors.adaptiveOverlay(0.08, 0.05) : "transparent"
                            }
                            onClicked: tab.model.toggleShowKey()
                        }
                    }

                    RowLayout {
                        spacing: 12

                        FormButton {
                            objectName: "saveKeyButton"
                            title: qsTr("Save Key")
                            look: "prominent"
                            enabled: tab.model.canSave
                            onClicked: tab.model.saveKey()
                        }
                        FormButton {
                            objectName: "removeKeyButton"
                            visible: tab.model.hasStoredKey
                            enabled: !tab.model.keyringWaiting
                            title: qsTr("Remove Key")
                            destructive: true
                            onClicked: tab.model.removeKey()
                        }
                        // While the keyring has not answered (a locked one
                        // waits for its unlock prompt): the wait, and a way
                        // out of it.
                        RowLayout {
                            objectName: "keyringWaiting"
                            visible: tab.model.keyringWaiting
                            spacing: 6

                            Spinner {
                                color: Theme.colors.secondaryText
                                size: 12
                            }
                            Text {
                                objectName: "keyringWaitingText"
                                text: qsTr("Waiting for the keyring…")
                                textFormat: Text.PlainText
                                font: Theme.fonts.caption
                                color: Theme.colors.secondaryText
                            }
                            FormButton {
                                objectName: "stopWaitingForKeyringButton"
                                title: qsTr("Cancel")
                                onClicked: tab.model.stopWaitingForKeyring()
                            }
                        }
                        RowLayout {
                            objectName: "savedLabel"
                            spacing: 4
                            visible: opacity > 0
                            opacity: tab.model.saved ? 1 : 0
                            scale: tab.model.saved ? 1 : 0.85

                            Behavior on opacity {
                                enabled: !Motion.reduceMotion
                                SnappySpring {}
                            }
                            Behavior on scale {
                                enabled: !Motion.reduceMotion
                                SnappySpring {}
                            }

                            SymbolIcon {
                                symbolName: "checkmark.circle.fill"
                                color: Theme.colors.success
                                size: 12
                            }
                            Text {
                                text: qsTr("Saved")
                                textFormat: Text.PlainText
                                font: Theme.fonts.caption
                                color: Theme.colors.successText
                            }
                        }
                    }

                    StatusLine {
                        objectName: "keyError"
                        Layout.fillWidth: true
                        visible: tab.model.keyError.length > 0
                        kind: "error"
                        text: tab.model.keyError
                    }

                    Text {
                        objectName: "maskedKey"
                        visible: tab.model.maskedKey.length > 0
                        text: tab.model.maskedKey
                        textFormat: Text.PlainText
                        font.family: "monospace"
                        font.pixelSize: Theme.fonts.caption.pixelSize + 1
                        color: Theme.colors.secondaryText
                    }
                }
            }
        }
    }
}
