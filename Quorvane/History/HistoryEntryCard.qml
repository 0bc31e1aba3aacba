pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// One stored scan in the history list: the app's name, date and bundle
// identifier, the verdict badge, the readiness score and how it moved
// since the scan before. A tap (or Space or Return with the focus on it)
// opens the results; the context menu (a right click, the Menu key or
// Shift+F10) also offers a rescan.
GlassCard {
    id: card

    required property string entryId
    required property string displayName
    required property string dateText
    required property string bundleIdentifier
    required property string statusSymbol
    required property string verdictWord
    required property string decisionTone
    required property int score
    // Rows of {kind, text, symbol, tone}.
    required property RecordListModel chips
    required property string accessibilityLabel
    required property string accessibilityHint
    property string viewResultsTitle: "View Results"
    property string rescanTitle: "Rescan"
    property string outOf100: "/ 100"

    signal selected()
    signal rescanRequested()

    readonly property color decisionColor: Theme.colors[decisionTone]

    objectName: "history-entry-card-" + entryId
    style: "liquid"
    material: "ultraThin"
    cornerRadius: 24
    contentPadding: 12

    // The context menu at the card's middle, for the keyboard.
    function openMenu() {
        menu.popup(card, card.width / 2, card.height / 2)
    }

    // Sized by the column (the press areas beside it have no size of their
    // own, and a pane of several children takes none from them).
    implicitWidth: cardColumn.implicitWidth + leftPadding + rightPadding
    implicitHeight: cardColumn.implicitHeight + topPadding + bottomPadding

    ColumnLayout {
        id: cardColumn
        anchors.fill: parent
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            ToneFill {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                Layout.alignment: Qt.AlignTop
                radius: 12
                tone: "accent"
                darkOpacity: 0.18
                lightOpacity: 0.10

                SymbolIcon {
                    anchors.centerIn: parent
                    symbolName: "app.badge"
                    color: Theme.colors.accent
                    size: 20
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 3

                HistoryText {
                    objectName: "entryName"
                    Layout.fillWidth: true
                    text: card.displayName
                    textStyle: "subheadline"
                    weight: Font.DemiBold
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    SymbolIcon {
                        symbolName: "calendar"
                        color: Theme.colors.secondaryText
                        size: Theme.fonts.caption.pixelSize
                    }
                    HistoryText {
                        objectName: "entryDate"
                        Layout.fillWidth: true
                        text: card.dateText
                        textStyle: "caption"
                        tone: "secondaryText"
                    }
                }
                HistoryText {
                    objectName: "entryBundleIdentifier"
                    Layout.fillWidth: true
                    visible: card.bundleIdentifier.length > 0
                    text: card.bundleIdentifier
                    textStyle: "caption2"
                    tone: "tertiaryText"
                    elide: Text.ElideMiddle
                }
            }
            Rectangle {
                objectName: "entryVerdictBadge"
                Layout.alignment: Qt.AlignTop
                Layout.leftMargin: 8
                implicitWidth: badgeRow.implicitWidth + 16
                implicitHeight: badgeRow.implicitHeight + 10
                radius: height / 2
                color: Qt.rgba(card.decisionColor.r, card.decisionColor.g, card.decisionColor.b, 0.16)

                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 4
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbolName: card.statusSymbol
                        color: card.decisionColor
                        size: Theme.fonts.caption.pixelSize
                    }
                    HistoryText {
                        objectName: "entryVerdictWord"
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.verdictWord
                        textStyle: "caption2"
                        weight: Font.DemiBold
                        tone: card.decisionTone
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.colors.secondaryText
            opacity: Theme.dark ? 0.25 : 0.45
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            HistoryText {
                objectName: "entryScore"
                text: card.score.toString()
                textStyle: "title3"
                weight: Font.Bold
                tone: card.decisionTone
                elide: Text.ElideNone
            }
            HistoryText {
                text: card.outOf100
                textStyle: "caption"
                weight: Font.DemiBold
                tone: "secondaryText"
                elide: Text.ElideNone
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 8
            }
            Row {
                objectName: "entryChips"
                spacing: 4
                Repeater {
                    model: card.chips
                    delegate: Rectangle {
                        id: chip
                        required property string kind
                        required property string text
                        required property string symbol
                        required property string tone
                        readonly property color chipColor: Theme.colors[tone]
                        objectName: "entryChip-" + kind
                        implicitWidth: chipRow.implicitWidth + 12
                        implicitHeight: chipRow.implicitHeight + 6
                        radius: height / 2
                        color: Qt.rgba(chipColor.r, chipColor.g, chipColor.b, Theme.dark ? 0.18 : 0.10)

                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 3
                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                symbolName: chip.symbol
                                color: chip.chipColor
                                size: Theme.fonts.caption2.pixelSize
                            }
                            HistoryText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: chip.text
                                textStyle: "caption2"
                                weight: Font.DemiBold
                                tone: chip.tone
                                elide: Text.ElideNone
                            }
                        }
                    }
                }
            }
        }
    }

    // The whole card, to its edges, is the control.
    PressArea {
        objectName: "historyEntryPress"
        anchors.margins: -card.padding
        radius: card.cornerRadius
        text: card.accessibilityLabel
        Accessible.description: card.accessibilityHint
        onClicked: card.selected()
        Keys.onMenuPressed: card.openMenu()
        Keys.onPressed: event => {
            if (event.key === Qt.Key_F10 && event.modifiers === Qt.ShiftModifier) {
                event.accepted = true
                card.openMenu()
            }
        }
    }
    // Over the press area, taking only the right button (the press area
    // would take it as a click).
    MouseArea {
        anchors.fill: parent
        anchors.margins: -card.padding
        acceptedButtons: Qt.RightButton
        onClicked: mouse => {
            const at = mapToItem(card, mouse.x, mouse.y)
            menu.popup(card, at.x, at.y)
        }
    }

    ThemedMenu {
        id: menu
        objectName: "entryContextMenu"

        ThemedMenuItem {
            objectName: "entryViewResults"
            text: card.viewResultsTitle
            symbolName: "eye"
            onTriggered: card.selected()
        }
        ThemedMenuItem {
            objectName: "entryRescan"
            text: card.rescanTitle
            symbolName: "arrow.clockwise"
            onTriggered: card.rescanRequested()
        }
    }
}
