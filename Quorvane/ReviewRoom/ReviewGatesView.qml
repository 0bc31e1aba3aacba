pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.ReviewRoom

// The Review tab: the six submission gates as cards, and the selected
// gate's detail with its top action, counters, change and evidence.
ColumnLayout {
    id: gates

    required property ReviewRoomModel model
    // The width the room gives the tab (which no layout inside the room
    // changes): what shows at which width is decided from it.
    required property real room
    readonly property gateDetail detail: gates.model.gate

    // A counter below the top action.
    component CounterCell: Rectangle {
        id: cell
        required property string value
        required property string label
        required property string tint
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: cellColumn.implicitHeight + 8
        radius: 8
        color: Tones.alpha(Tones.tone(tint), Tones.pick(0.12, 0.07))
        ColumnLayout {
            id: cellColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: cell.value
                textFormat: Text.PlainText
                font.family: Theme.fonts.caption.family
                font.pixelSize: Theme.fonts.caption.pixelSize
                font.weight: Font.Bold
                color: Tones.tone(cell.tint)
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                text: cell.label
                textFormat: Text.PlainText
                font: Theme.fonts.caption2Semibold
                color: Theme.colors.secondaryText
                elide: Text.ElideRight
            }
        }
    }

    spacing: 16

    GridLayout {
        id: gateGrid
        objectName: "reviewGatesGrid"
        Layout.fillWidth: true
        columns: 3
        columnSpacing: 8
        rowSpacing: 8
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Apple gates")
        // An arrow key asks the gate at index to be chosen and take the focus.
        signal moveFocusTo(int index)
        Repeater {
            id: gateRepeater
            model: gates.model.gates
            delegate: Rectangle {
                id: card
                required property int index
                required property string kind
                required property string title
                required property string summary
                required property string tint
                required property string symbol
                required property string word
                required property bool selected
                Layout.fillWidth: true
                Layout.preferredWidth: 112
                Layout.minimumWidth: 112
                implicitHeight: Math.max(86, cardColumn.implicitHeight + 16)
                radius: 16
                color: selected ? Tones.alpha(Tones.tone(tint), Tones.pick(0.14, 0.08)) : Tones.overlay(0.045, 0.028)
                border.width: 1
                border.color: selected ? Tones.alpha(Tones.tone(tint), Tones.pick(0.36, 0.36)) : Tones.overlay(0.10, 0.075)
                Behavior on color {
                    enabled: !Motion.reduceMotion
                    ColorAnimation { duration: Motion.duration(220); easing.type: Easing.OutCubic }
                }
                ColumnLayout {
                    id: cardColumn
                    anchors.centerIn: parent
                    width: parent.width - 16
                    spacing: 8
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 34
                        implicitHeight: 34
                        radius: 17
                        color: Tones.alpha(Tones.tone(card.tint), Tones.pick(card.selected ? 0.22 : 0.11, card.selected ? 0.22 : 0.11))
                        border.width: card.selected ? 2 : 1
                        border.color: Tones.alpha(Tones.tone(card.tint), Tones.pick(card.selected ? 0.48 : 0.22, card.selected ? 0.48 : 0.22))
                        Accessible.ignored: true
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbolName: card.symbol
                            color: Tones.tone(card.tint)
                            size: 14
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: card.title
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        font.family: Theme.fonts.caption.family
                        font.pixelSize: Theme.fonts.caption.pixelSize
                        font.weight: Font.DemiBold
                        color: Theme.colors.primaryText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.floor(Theme.fonts.caption.pixelSize * 0.76)
                    }
                    Text {
                        Layout.fillWidth: true
                        text: card.word
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        font: Theme.fonts.caption2Semibold
                        color: Tones.tone(card.tint)
                    }
                }
                // The gate's summary is its help text.
                PressArea {
                    id: gatePress
                    objectName: "reviewGate_" + card.kind
                    text: card.title
                    help: card.summary
                    radius: 16
                    Accessible.description: card.selected ? card.word + ", " + qsTr("Selected")
                                                                    : card.word
                    Accessible.selectable: true
                    Accessible.selected: card.selected
                    onClicked: gates.model.selectGate(card.kind)
                    // The arrows walk the grid, choosing the gate they reach,
                    // as the current item of a desktop grid follows them.
                    Keys.onPressed: event => {
                        const next = event.modifiers & ~Qt.KeypadModifier ? -1
                            : Accessibility.arrowStep(card.index, gateRepeater.count, gateGrid.columns,
                                                      event.key, gateGrid.LayoutMirroring.enabled)
                        if (next < 0)
                            return
                        event.accepted = true
                        if (next !== card.index)
                            gateGrid.moveFocusTo(next)
                    }
                }
                Connections {
                    target: gateGrid
                    function onMoveFocusTo(index: int) {
                        if (index !== card.index)
                            return
                        gates.model.selectGate(card.kind)
                        gatePress.forceActiveFocus(Qt.TabFocusReason)
                    }
                }
            }
        }
    }

    // The selected gate.
    Rectangle {
        objectName: "reviewGateDetail"
        Layout.fillWidth: true
        implicitHeight: detailColumn.implicitHeight + 32
        radius: 16
        color: Tones.overlay(0.045, 0.028)
        border.width: 1
        border.color: Tones.overlay(0.10, 0.075)

        ColumnLayout {
            id: detailColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            spacing: 16

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        objectName: "reviewGateDetailTitle"
                        Layout.fillWidth: true
                        text: gates.detail.title
                        textFormat: Text.PlainText
                        font: Theme.fonts.headline
                        color: Theme.colors.primaryText
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "reviewGateDetailSummary"
                        Layout.fillWidth: true
                        text: gates.detail.summary
                        textFormat: Text.PlainText
                        font: Theme.fonts.subheadline
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                    }
                    // A summary cut for the screen is copied whole.
                    ControlButton {
                        id: copySummary
                        objectName: "reviewGateCopySummary"
                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        visible: gates.detail.summaryCut
                        hoverEnabled: true
                        focusPolicy: Qt.StrongFocus
                        Accessible.role: Accessible.Button
                        text: qsTr("Copy full text")
                        Accessible.name: text
                        onClicked: gates.model.copyGateSummary()
                        contentItem: Text {
                            text: copySummary.text
                            textFormat: Text.PlainText
                            font: Theme.fonts.caption2Semibold
                            color: Theme.colors.info
                            opacity: copySummary.hovered || copySummary.visualFocus ? 1 : 0.85
                        }
                        background: null
                        HoverHandler {
                            cursorShape: Qt.PointingHandCursor
                        }
                    }
                }
                RoomPill {
                    objectName: "reviewGateDetailStatus"
                    Layout.alignment: Qt.AlignTop
                    text: gates.detail.word
                    tint: gates.detail.tint
                }
            }

            // Top action.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: topAction.implicitHeight + 24
                radius: 12
                color: Tones.alpha(Tones.tone(gates.detail.tint), Tones.pick(0.12, 0.07))
                border.width: 1
                border.color: Tones.alpha(Tones.tone(gates.detail.tint), Tones.pick(0.22, 0.22))
                ColumnLayout {
                    id: topAction
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 8
                    RowLayout {
                        spacing: 8
                        SymbolIcon {
                            symbolName: "arrow.up.forward.circle.fill"
                            color: Tones.tone(gates.detail.tint)
                            size: Theme.fonts.caption.pixelSize + 2
                        }
                        Text {
                            text: qsTr("Top action")
                            textFormat: Text.PlainText
                            font.family: Theme.fonts.caption.family
                            font.pixelSize: Theme.fonts.caption.pixelSize
                            font.weight: Font.DemiBold
                            color: Theme.colors.secondaryText
                        }
                        RoomPill {
                            visible: gates.detail.actionCode.length > 0
                            text: gates.detail.actionCode
                            tint: gates.detail.tint
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: gates.detail.actionTitle
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.subheadline.family
                        font.pixelSize: Theme.fonts.subheadline.pixelSize
                        font.weight: Font.DemiBold
                        color: Theme.colors.primaryText
                        wrapMode: Text.Wrap
                    }
                    TextEdit {
                        Layout.fillWidth: true
                        text: gates.detail.actionDetail
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        font: Theme.fonts.caption
                        color: Theme.colors.secondaryText
                        wrapMode: TextEdit.Wrap
                    }
                }
            }

            // Counters.
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                CounterCell {
                    value: gates.detail.criticalCount
                    label: qsTr("BLOCK")
                    tint: "error"
                }
                CounterCell {
                    value: gates.detail.warningCount
                    label: qsTr("RISK")
                    tint: "amberForScheme"
                }
                CounterCell {
                    value: gates.detail.confidence
                    label: qsTr("Confidence")
                    tint: "info"
                }
            }

            // Change since the previous scan.
            RowLayout {
                Layout.fillWidth: true
                visible: gates.detail.change.length > 0
                spacing: 6
                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    symbolName: "arrow.triangle.2.circlepath"
                    color: Theme.colors.secondaryText
                    size: Theme.fonts.caption.pixelSize
                }
                Text {
                    Layout.fillWidth: true
                    text: gates.detail.change
                    textFormat: Text.PlainText
                    font.family: Theme.fonts.caption.family
                    font.pixelSize: Theme.fonts.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }

            // Evidence: opened, it comes into view below its toggle.
            Item {
                id: evidenceToggle
                Layout.fillWidth: true
                implicitHeight: evidenceToggleRow.implicitHeight + 4
                PressArea {
                    objectName: "reviewGateEvidenceToggle"
                    text: qsTr("Evidence")
                    radius: 6
                    Accessible.checkable: true
                    Accessible.checked: gates.model.showEvidence
                    onClicked: {
                        gates.model.showEvidence = !gates.model.showEvidence
                        if (gates.model.showEvidence)
                            Reveal.inView(evidenceToggle, evidenceList)
                    }
                }
            RowLayout {
                id: evidenceToggleRow
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                SymbolIcon {
                    symbolName: gates.model.showEvidence ? "chevron.down" : "chevron.right"
                    color: Theme.colors.secondaryText
                    size: 10
                }
                SymbolIcon {
                    symbolName: "doc.text.magnifyingglass"
                    color: Theme.colors.secondaryText
                    size: Theme.fonts.caption.pixelSize
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Evidence")
                    textFormat: Text.PlainText
                    font.family: Theme.fonts.caption.family
                    font.pixelSize: Theme.fonts.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: Theme.colors.secondaryText
                }
            }
            }
            ColumnLayout {
                id: evidenceList
                objectName: "reviewGateEvidenceList"
                Layout.fillWidth: true
                visible: gates.model.showEvidence
                spacing: 12
                Repeater {
                    model: gates.model.gateEvidence
                    delegate: Rectangle {
                        id: evidenceRow
                        required property string label
                        required property string source
                        required property string detail
                        required property string appleCode
                        required property int index
                        objectName: "reviewGateEvidence_" + index
                        Layout.fillWidth: true
                        implicitHeight: evidenceContent.implicitHeight + 24
                        radius: 12
                        color: Theme.dark ? Qt.rgba(1, 1, 1, 0.07) : Qt.rgba(0, 0, 0, 0.04)
                        readonly property bool hasCode: appleCode.length > 0
                        RowLayout {
                            id: evidenceContent
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: 12
                            spacing: 12
                            SymbolIcon {
                                Layout.alignment: Qt.AlignTop
                                symbolName: evidenceRow.hasCode ? "exclamationmark.octagon.fill" : "doc.text.fill"
                                color: evidenceRow.hasCode ? Theme.colors.error : Theme.colors.info
                                size: 16
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 3
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    Text {
                                        Layout.fillWidth: true
                                        Layout.maximumWidth: Math.ceil(implicitWidth) + 1
                                        text: evidenceRow.label
                                        textFormat: Text.PlainText
                                        font.family: Theme.fonts.caption.family
                                        font.pixelSize: Theme.fonts.caption.pixelSize
                                        font.weight: Font.DemiBold
                                        color: Theme.colors.primaryText
                                        wrapMode: Text.Wrap
                                    }
                                    RoomPill {
                                        Layout.alignment: Qt.AlignTop
                                        visible: evidenceRow.hasCode
                                        text: evidenceRow.appleCode
                                        tint: "error"
                                    }
                                    Item {
                                        Layout.fillWidth: true
                                    }
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: evidenceRow.source
                                    textFormat: Text.PlainText
                                    font: Theme.fonts.caption2Semibold
                                    color: Theme.colors.secondaryText
                                    wrapMode: Text.Wrap
                                }
                                TextEdit {
                                    Layout.fillWidth: true
                                    text: evidenceRow.detail
                                    textFormat: TextEdit.PlainText
                                    readOnly: true
                                    selectByMouse: true
                                    font: Theme.fonts.caption
                                    color: Theme.colors.secondaryText
                                    wrapMode: TextEdit.Wrap
                                }
                            }
                            ColumnLayout {
                                Layout.alignment: Qt.AlignTop
                                spacing: 4
                                RowLayout {
                                    spacing: 4
                                    SymbolIcon {
                                        symbolName: "arrow.right.circle.fill"
                                        color: Theme.colors.info
                                        size: Theme.fonts.caption.pixelSize
                                    }
                                    Text {
                                        visible: gates.room > 520
                                        text: qsTr("Open linked issue")
                                        textFormat: Text.PlainText
                                        font: Theme.fonts.caption2Semibold
                                        color: Theme.colors.info
                                    }
                                }
                            }
                        }
                        // The row opens the Fixes tab; its context menu (the right
                        // button, or the Menu key) copies it.
                        PressArea {
                            objectName: "reviewGateEvidenceRow_" + evidenceRow.index
                            z: -1
                            text: evidenceRow.label + ", " + qsTr("Open linked issue")
                            help: qsTr("Open linked issue")
                            radius: 12
                            onClicked: gates.model.openFixesTab()
                            Keys.onMenuPressed: evidenceMenu.popup()
                            TapHandler {
                                acceptedButtons: Qt.RightButton
                                onTapped: evidenceMenu.popup()
                            }
                        }
                        ThemedMenu {
                            id: evidenceMenu
                            ThemedMenuItem {
                                objectName: "copyEvidenceMarkdown_" + evidenceRow.index
                                text: qsTr("Copy as Markdown")
                                onTriggered: gates.model.copyEvidenceMarkdown(evidenceRow.index)
                            }
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    visible: gates.detail.issueIDs.length > 0
                    spacing: 8
                    Text {
                        text: qsTr("Linked issues")
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.caption.family
                        font.pixelSize: Theme.fonts.caption.pixelSize
                        font.weight: Font.DemiBold
                        color: Theme.colors.secondaryText
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 4
                        Repeater {
                            model: gates.detail.issueIDs
                            delegate: Rectangle {
                                id: issueChip
                                required property string modelData
                                required property int index
                                implicitWidth: idText.implicitWidth + 16
                                implicitHeight: idText.implicitHeight + 6
                                radius: height / 2
                                color: Theme.dark ? Qt.rgba(1, 1, 1, 0.10) : Qt.rgba(0, 0, 0, 0.06)
                                Text {
                                    id: idText
                                    anchors.centerIn: parent
                                    text: issueChip.modelData
                                    textFormat: Text.PlainText
                                    font.family: "monospace"
                                    font.pixelSize: Theme.fonts.caption2.pixelSize
                                    color: Theme.colors.primaryText
                                }
                                PressArea {
                                    objectName: "reviewGateIssue_" + issueChip.index
                                    text: issueChip.modelData + ", " + qsTr("Fixes")
                                    help: qsTr("Fixes")
                                    radius: issueChip.height / 2
                                    onClicked: gates.model.openFixesTab()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
