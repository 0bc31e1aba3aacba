pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Shapes
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.MainViews

// The AI-mode popover's content: offline or AI face, the four models, the
// key of the selected model's provider (entry, masked form, change and
// removal) and the switch between offline and AI explanations.
Item {
    id: popover
    objectName: "aiModePopoverView"

    required property AIModeModel model
    signal dismissRequested()

    readonly property bool active: model ? model.aiActive : false
    readonly property color indigo: MainViews.indigo(Theme.dark)
    // Indigo as text and marks on the selected row's indigo wash.
    readonly property color indigoWash: Qt.rgba(indigo.r, indigo.g, indigo.b, Theme.dark ? 0.18 : 0.09)
    readonly property color indigoText: Theme.colors.legible(indigo, indigoWash, 5.2)
    readonly property color tertiary: Theme.colors.tertiaryText

    implicitWidth: 348
    implicitHeight: body.implicitHeight

    Connections {
        target: popover.model
        function onDismissRequested() { popover.dismissRequested() }
    }

    ColumnLayout {
        id: body
        width: parent.width
        spacing: 0

        // --- header
        RowLayout {
            objectName: popover.active ? "aiPopoverHeaderActive" : "aiPopoverHeaderOffline"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 16
            Layout.bottomMargin: 14
            spacing: 12

            Item {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 2
                implicitWidth: 28
                implicitHeight: 24
                SymbolIcon {
                    anchors.centerIn: parent
                    symbolName: popover.active ? "sparkles" : "lock.shield.fill"
                    color: popover.active ? popover.indigo : Theme.colors.green
                    size: 20
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                Text {
                    objectName: "aiPopoverTitle"
                    Layout.fillWidth: true
                    text: popover.active ? qsTr("AI Enhanced") : qsTr("100% Offline")
                    textFormat: Text.PlainText
                    font.family: Theme.fonts.headline.family
                    font.pixelSize: Theme.fonts.headline.pixelSize
                    font.weight: Font.Bold
                    color: Theme.colors.primaryText
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    text: popover.active
                          ? qsTr("Issue metadata sent to the selected provider via your API key. IPA and personal data stay on device.")
                          : qsTr("All analysis runs on-device. No data is ever transmitted.")
                    textFormat: Text.PlainText
                    font: Theme.fonts.callout
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                    lineHeight: 1.15
                }
            }
        }

        Divider {}

        // --- models
        ColumnLayout {
            objectName: "aiModelSection"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 14
            Layout.bottomMargin: 14
            spacing: 10

            SectionLabel {
                text: qsTr("Active Model")
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: popover.model ? popover.model.models : null
                    ModelRow {
                        Layout.fillWidth: true
                        indigo: popover.indigo
                        indigoWash: popover.indigoWash
                        indigoText: popover.indigoText
                        onClicked: popover.model.selectModel(modelId)
                    }
                }
            }
        }

        Divider {}

        // --- key
        ColumnLayout {
            objectName: "aiKeySection"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 14
            Layout.bottomMargin: 14
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                SectionLabel {
                    objectName: "aiKeySectionTitle"
                    text: popover.model ? popover.model.keySectionTitle : ""
                }
                Item {
                    Layout.fillWidth: true
                }
                ControlButton {
                    id: removeKey
                    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
                    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
                    objectName: "aiRemoveKey"
                    visible: popover.model && popover.model.hasStoredKey && !popover.model.showKeyField
                    enabled: popover.model ? !popover.model.keyringWaiting : false
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Remove Key")
                    onClicked: popover.model.removeKey()
                    contentItem: Text {
                        text: qsTr("Remove Key")
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.caption.family
                        font.pixelSize: Theme.fonts.caption.pixelSize
                        font.weight: Font.Medium
                        font.underline: removeKey.hovered
                        color: Qt.rgba(Theme.colors.red.r, Theme.colors.red.g, Theme.colors.red.b, 0.75)
                    }
                    background: null
                }
            }

            ColumnLayout {
                objectName: "aiKeyEntry"
                Layout.fillWidth: true
                visible: popover.model ? popover.model.showKeyField : false
                spacing: 8

                TextField {
                    id: keyField
                    objectName: "aiKeyField"
                    Layout.fillWidth: true
                    echoMode: TextInput.Password
                    placeholderText: popover.model ? popover.model.keyPlaceholder : ""
                    text: popover.model ? popover.model.keyInput : ""
                    onTextEdited: popover.model.keyInput = text
                    font.family: MainViews.monospaceFamily
                    font.pixelSize: Theme.fonts.body.pixelSize
                    color: Theme.colors.primaryText
                    placeholderTextColor: Theme.colors.secondaryText
                    selectByMouse: true
                    leftPadding: 8
                    rightPadding: 8
                    implicitHeight: 28
                    // Return does nothing here: the key is saved with the button.
                    Keys.onReturnPressed: event => event.accepted = true
                    Keys.onEnterPressed: event => event.accepted = true
                    background: Rectangle {
                        radius: 6
                        color: Theme.dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(1, 1, 1, 0.9)
                        border.width: keyField.activeFocus ? 2 : 1
                        border.color: keyField.activeFocus
                                      ? Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.6)
                                      : Theme.colors.adaptiveOverlay(0.16, 0.16)
                    }
                }
                TintedButton {
                    objectName: "aiSaveKey"
                    Layout.fillWidth: true
                    controlHeight: 30
                    enabled: popover.model ? popover.model.canSave : false
                    tint: popover.indigo
                    prominent: true
                    symbolName: popover.model && popover.model.keySaved ? "checkmark.circle.fill" : "key.fill"
                    title: popover.model && popover.model.keySaved ? qsTr("Saved") : qsTr("Save Key")
                    labelFont: Theme.fonts.callout
                    labelWeight: Font.DemiBold
                    onClicked: popover.model.saveEnteredKey()
                }
            }

            RowLayout {
                objectName: "aiMaskedKeyRow"
                Layout.fillWidth: true
                visible: popover.model ? !popover.model.showKeyField : false
                Text {
                    objectName: "aiMaskedKey"
                    Layout.fillWidth: true
                    text: popover.model ? popover.model.maskedKey : ""
                    textFormat: Text.PlainText
                    font.family: MainViews.monospaceFamily
                    font.pixelSize: Theme.fonts.body.pixelSize
                    color: Theme.colors.secondaryText
                    elide: Text.ElideMiddle
                }
                ControlButton {
                    id: changeKey
                    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
                    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
                    objectName: "aiChangeKey"
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Change")
                    onClicked: popover.model.beginKeyChange()
                    contentItem: Text {
                        text: qsTr("Change")
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.callout.family
                        font.pixelSize: Theme.fonts.callout.pixelSize
                        font.weight: Font.Medium
                        font.underline: changeKey.hovered
                        color: popover.indigo
                    }
                    background: null
                }
            }

            // While the keyring has not answered (a locked one waits for
            // its unlock prompt): the wait, and a way out of it.
            RowLayout {
                objectName: "aiKeyringWaiting"
                Layout.fillWidth: true
                visible: popover.model ? popover.model.keyringWaiting : false
                spacing: 6
                Spinner {
                    color: Theme.colors.secondaryText
                    size: 12
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Waiting for the keyring…")
                    textFormat: Text.PlainText
                    font: Theme.fonts.caption
                    color: Theme.colors.secondaryText
                    elide: Text.ElideRight
                }
                ControlButton {
                    id: stopWaiting
                    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
                    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
                    objectName: "aiStopWaitingForKeyring"
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Cancel")
                    onClicked: popover.model.stopWaitingForKeyring()
                    contentItem: Text {
                        text: qsTr("Cancel")
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.caption.family
                        font.pixelSize: Theme.fonts.caption.pixelSize
                        font.weight: Font.Medium
                        font.underline: stopWaiting.hovered
                        color: popover.indigo
                    }
                    background: null
                }
            }

            Text {
                objectName: "aiKeyError"
                Layout.fillWidth: true
                visible: text.length > 0
                text: popover.model ? popover.model.keyError : ""
                textFormat: Text.PlainText
                font: Theme.fonts.caption
                color: Theme.colors.errorText
                wrapMode: Text.Wrap
            }
        }

        // --- the switch
        Divider {
            visible: actionRow.visible
        }
        ActionRow {
            id: actionRow
            objectName: popover.active ? "aiSwitchToOffline" : "aiEnableExplanations"
            indigo: popover.indigo
            Layout.fillWidth: true
            visible: popover.active || (popover.model ? popover.model.showsEnableRow : false)
            prominent: !popover.active
            symbolName: popover.active ? "lock.shield.fill" : "sparkles"
            title: popover.active ? qsTr("Switch to Offline Mode") : qsTr("Enable AI Explanations")
            tint: popover.active ? Theme.colors.green : "white"
            onClicked: popover.model.setAIEnabled(!popover.active)
        }
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.colors.adaptiveOverlay(0.12, 0.1)
    }

    component SectionLabel: Text {
        textFormat: Text.PlainText
        font.family: Theme.fonts.caption.family
        font.pixelSize: Theme.fonts.caption.pixelSize
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 0.5
        color: Theme.colors.secondaryText
    }

    component ModelRow: ControlButton {
        id: row
        implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
        required property string modelId
        required property string modeLabel
        required property string providerName
        required property string tagline
        required property string usageTier
        required property bool selected
        property color indigo
        property color indigoWash
        property color indigoText
        objectName: "aiModelRow-" + modelId
        hoverEnabled: true
        topPadding: 9
        bottomPadding: 9
        leftPadding: 10
        rightPadding: 10
        Accessible.role: Accessible.RadioButton
        Accessible.name: modeLabel + " " + providerName
        Accessible.checked: selected

        contentItem: RowLayout { // qmllint disable deferred-property-id
            spacing: 12
            StateSymbol {
                Layout.alignment: Qt.AlignVCenter
                symbolName: row.selected ? "checkmark.circle.fill" : "circle"
                color: row.selected ? Theme.colors.legible(row.indigo, row.indigoWash, 3)
                                    : Theme.colors.tertiaryText
                size: 15
            }
            ColumnLayout {
                spacing: 3
                RowLayout {
                    spacing: 6
                    Text {
                        text: row.modeLabel
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.callout.family
                        font.pixelSize: Theme.fonts.callout.pixelSize
                        font.weight: row.selected ? Font.DemiBold : Font.Normal
                        color: Theme.colors.primaryText
                    }
                    Rectangle {
                        implicitWidth: chipText.implicitWidth + 10
                        implicitHeight: chipText.implicitHeight + 4
                        radius: height / 2
                        color: Qt.rgba(Theme.colors.secondaryText.r, Theme.colors.secondaryText.g,
                                       Theme.colors.secondaryText.b, 0.1)
                        Text {
                            id: chipText
                            anchors.centerIn: parent
                            text: row.providerName
                            textFormat: Text.PlainText
                            font.family: Theme.fonts.caption2.family
                            font.pixelSize: Theme.fonts.caption2.pixelSize - 1
                            font.weight: Font.Bold
                            color: row.selected ? row.indigoText : Theme.colors.secondaryText
                        }
                    }
                }
                Text {
                    text: row.tagline
                    textFormat: Text.PlainText
                    font: Theme.fonts.caption
                    color: Theme.colors.tertiaryText
                }
                RowLayout {
                    spacing: 4
                    Text {
                        text: qsTr("Usage") + ":"
                        textFormat: Text.PlainText
                        font: Theme.fonts.caption
                        color: Theme.colors.tertiaryText
                    }
                    Text {
                        text: row.usageTier
                        textFormat: Text.PlainText
                        font.family: MainViews.monospaceFamily
                        font.pixelSize: Theme.fonts.caption.pixelSize
                        font.weight: Font.DemiBold
                        color: row.selected ? row.indigoText : Theme.colors.secondaryText
                    }
                }
            }
            Item {
                Layout.fillWidth: true
            }
        }
        background: Rectangle {
            radius: 10
            color: row.selected ? row.indigoWash
                 : row.hovered ? Theme.colors.adaptiveOverlay(0.05, 0.035) : "transparent"
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    component ActionRow: ControlButton {
        id: action
        implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
        property bool prominent: false
        property string symbolName
        property string title
        property color tint: "white"
        // The prominent row's fill.
        property color indigo
        hoverEnabled: true
        leftPadding: 16
        rightPadding: 16
        topPadding: 11
        bottomPadding: 11
        Accessible.role: Accessible.Button
        Accessible.name: title
        contentItem: RowLayout {
            spacing: 10
            Item {
                implicitWidth: 18
                implicitHeight: 16
                SymbolIcon {
                    anchors.centerIn: parent
                    symbolName: action.symbolName
                    color: action.prominent ? "white" : action.tint
                    size: 14
                }
            }
            Text {
                Layout.fillWidth: true
                text: action.title
                textFormat: Text.PlainText
                font.family: Theme.fonts.callout.family
                font.pixelSize: Theme.fonts.callout.pixelSize
                font.weight: Font.DemiBold
                color: action.prominent ? "white" : Theme.colors.primaryText
            }
        }
        // The hover highlight fades in 0.1 s, also under Reduce Motion. The
        // row ends the popover: its lower corners follow the popover's.
        background: Shape { // qmllint disable deferred-property-id
            id: rowShape
            readonly property real r: Math.min(16, height / 2)
            ShapePath {
                strokeWidth: -1
                fillColor: action.fill
                startX: 0
                startY: 0
                PathLine { x: rowShape.width; y: 0 }
                PathLine { x: rowShape.width; y: rowShape.height - rowShape.r }
                PathArc { x: rowShape.width - rowShape.r; y: rowShape.height; radiusX: rowShape.r; radiusY: rowShape.r }
                PathLine { x: rowShape.r; y: rowShape.height }
                PathArc { x: 0; y: rowShape.height - rowShape.r; radiusX: rowShape.r; radiusY: rowShape.r }
                PathLine { x: 0; y: 0 }
            }
        }
        property color fill: action.prominent ? (action.hovered ? Qt.rgba(action.indigo.r, action.indigo.g, action.indigo.b, 0.85)
                                                      : action.indigo)
                                    : (action.hovered ? Qt.rgba(Theme.colors.primaryText.r, Theme.colors.primaryText.g,
                                                                Theme.colors.primaryText.b, 0.06)
                                                      : "transparent")
        Behavior on fill {
            enabled: !Motion.reduceMotion
            ColorAnimation { duration: Motion.duration(100); easing.type: Easing.OutQuad }
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
