pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.History

// The history screen: the stored scans newest first with an overview of the
// latest build, or the monitoring tab; Compare, Clear and Close; the clear
// confirmation and the build comparison sheet.
Item {
    id: view

    property HistoryViewModel model
    // The empty texts while there is no model.
    readonly property historyTexts texts: model ? model.texts : blankTexts.texts

    QtObject {
        id: blankTexts
        property historyTexts texts
        property historyOverview overview
        property historyRecoveryNotice recovery
    }
    readonly property bool hasHistory: model ? !model.isEmpty : false
    readonly property bool showsEntries: hasHistory && model.selectedSection === "entries"

    objectName: "history-view"
    Accessible.role: Accessible.Pane
    Accessible.name: texts.title

    // The themed window background.
    AppChromeBackground {
        anchors.fill: parent
    }

    // The panel.
    Rectangle {
        id: panel
        objectName: "historyPanel"
        anchors.fill: parent
        anchors.leftMargin: 48
        anchors.rightMargin: 48
        anchors.topMargin: 48
        anchors.bottomMargin: 24
        radius: 24
        color: Theme.materialFill(Theme.scheme, "ultraThin")
        border.width: 1
        border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.15) : Qt.rgba(0, 0, 0, 0.105)

        ColumnLayout {
            anchors.fill: parent
            spacing: 16

            // Header: title block and toolbar in one row when they fit,
            // else the toolbar under the title. Decided from the panel's
            // width less the header's margins (which the header's own layout
            // never changes), so the panel settles in one pass.
            GridLayout {
                id: header
                readonly property real room: Math.max(0, panel.width - 2 * 24)
                readonly property bool fitsOneRow: room >= Math.max(220, titleBlock.implicitWidth) + 12 + 16
                                                   + toolbar.implicitWidth
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.topMargin: 24
                columns: fitsOneRow ? 2 : 1
                columnSpacing: 16 + 12
                rowSpacing: 12

                RowLayout {
                    id: titleBlock
                    Layout.fillWidth: true
                    Layout.minimumWidth: Math.min(220, header.room)
                    spacing: 8

                    SymbolIcon {
                        symbolName: "clock.fill"
                        color: Theme.colors.accent
                        size: Theme.fonts.title3.pixelSize + 2
                    }
                    HistoryText {
                        id: titleText
                        objectName: "historyTitle"
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        text: view.texts.title
                        textStyle: "title2"
                        weight: Font.Bold
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.round(Theme.fonts.title2.pixelSize * 0.72)
                    }
                    Rectangle {
                        objectName: "historyCountCapsule"
                        visible: view.hasHistory
                        implicitWidth: countText.implicitWidth + 16
                        implicitHeight: countText.implicitHeight + 8
                        radius: height / 2
                        color: Theme.colors.adaptiveOverlay(0.14, 0.08)
                        HistoryText {
                            id: countText
                            objectName: "historyCount"
                            anchors.centerIn: parent
                            text: view.model ? view.model.count.toString() : ""
                            textStyle: "caption"
                            weight: Font.DemiBold
                            tone: "secondaryText"
                            elide: Text.ElideNone
                        }
                    }
                    Item { Layout.fillWidth: true }
                }

                RowLayout {
                    id: toolbar
                    Layout.alignment: header.fitsOneRow ? Qt.AlignRight : Qt.AlignLeft
                    spacing: 8

                    HistoryToolbarButton {
                        objectName: "history-compare-latest-button"
                        visible: view.model ? view.model.canCompare : false
                        text: view.texts.compare
                        symbolName: "arrow.left.arrow.right"
                        onClicked: view.model.compareLatest()
                    }
                    HistoryToolbarButton {
                        objectName: "history-clear-button"
                        visible: view.hasHistory
                        text: view.texts.clear
                        symbolName: "trash"
                        onClicked: view.model.requestClear()
                    }
                    HistoryToolbarButton {
                        objectName: "history-close-button"
                        text: view.texts.close
                        symbolName: "xmark.circle.fill"
                        onClicked: view.model.close()
                    }
                }
            }

            // A history file that could not be read whole: what became of
            // it and where it went, until dismissed.
            Rectangle {
                id: recoveryNotice
                objectName: "historyRecoveryNotice"
                readonly property historyRecoveryNotice notice: view.model ? view.model.recoveryNotice
                                                                           : blankTexts.recovery
                visible: notice.shown
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                implicitHeight: noticeRow.implicitHeight + 24
                radius: 12
                color: Qt.rgba(Theme.colors.warning.r, Theme.colors.warning.g, Theme.colors.warning.b, 0.08)
                border.width: 1
                border.color: Qt.rgba(Theme.colors.warning.r, Theme.colors.warning.g, Theme.colors.warning.b, 0.25)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: notice.title + ". " + notice.message

                RowLayout {
                    id: noticeRow
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    anchors.topMargin: 12
                    anchors.bottomMargin: 12
                    spacing: 12

                    SymbolIcon {
                        Layout.alignment: Qt.AlignTop
                        symbolName: "exclamationmark.triangle.fill"
                        color: Theme.colors.warning
                        size: 18
                        Accessible.ignored: true
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        HistoryText {
                            objectName: "historyRecoveryTitle"
                            Layout.fillWidth: true
                            text: recoveryNotice.notice.title
                            textStyle: "subheadline"
                            weight: Font.DemiBold
                            Accessible.ignored: true
                        }
                        HistoryText {
                            objectName: "historyRecoveryMessage"
                            Layout.fillWidth: true
                            text: recoveryNotice.notice.message
                            textStyle: "caption"
                            tone: "secondaryText"
                            // A long path breaks anywhere rather than
                            // running out of the panel.
                            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                            maximumLineCount: 4
                            Accessible.ignored: true
                        }
                    }
                    HistoryToolbarButton {
                        objectName: "historyRecoveryDismiss"
                        Layout.alignment: Qt.AlignTop
                        text: recoveryNotice.notice.dismiss
                        symbolName: "xmark.circle.fill"
                        onClicked: view.model.dismissRecoveryNotice()
                    }
                }
            }

            SegmentedPicker {
                objectName: "history-section-picker"
                visible: view.hasHistory
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.preferredWidth: Math.min(420, panel.width - 48)
                title: view.texts.sectionPicker
                segments: view.model ? view.model.sections : null
                current: view.model ? view.model.selectedSection : "entries"
                onPicked: (key) => view.model.selectedSection = key
            }

            HistoryOverviewStrip {
                visible: view.showsEntries
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                overview: view.model ? view.model.overview : blankTexts.overview
                tiles: view.model ? view.model.overviewTiles : null
                texts: view.texts
                canCompare: view.model ? view.model.canCompare : false
                onCompareClicked: view.model.compareLatest()
            }

            // Every card is as high as the fullest one: a name, a date, a
            // bundle identifier and chips.
            HistoryEntryCard {
                id: cardProbe
                visible: false
                Layout.preferredWidth: 0
                Layout.preferredHeight: 0
                entryId: "probe"
                displayName: "Probe"
                dateText: "Probe"
                bundleIdentifier: "probe"
                statusSymbol: "checkmark.circle.fill"
                verdictWord: "PROBE"
                decisionTone: "success"
                score: 100
                chips: view.model ? view.model.sampleChips : null
                accessibilityLabel: ""
                accessibilityHint: ""
            }

            // The entries: as many columns of 360 to 560 points as fit.
            GridView {
                id: grid
                objectName: "historyEntriesGrid"
                readonly property real gap: 12
                // The view is one gap wider than the cards' area, so every
                // cell is a card and the gap after it.
                readonly property int columns: Math.max(1, Math.floor((width - ringRoom) / (360 + gap)))
                readonly property real cardWidth: Math.min(560, (width - ringRoom) / columns - gap)

                visible: view.showsEntries
                Layout.fillWidth: true
                Layout.fillHeight: true
                // Each card lies a focus ring's width inside its cell, and
                // the grid reaches that far past the cards' edges, so the
                // ring of a focused card is drawn whole within the clip and
                // the cards stay where they were.
                readonly property real ringRoom: 4
                Layout.leftMargin: 24 - ringRoom
                Layout.rightMargin: 24 - 12
                Layout.topMargin: -ringRoom
                Layout.bottomMargin: 24
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                cellWidth: cardWidth + gap
                cellHeight: cardProbe.implicitHeight + gap
                model: view.model ? view.model.entries : null
                T.ScrollBar.vertical: HistoryScrollBar {}
                // Tab brings the card it reaches into view (and the cards
                // after it into being).
                readonly property ScrollReveal focusReveal: ScrollReveal {
                    flickable: grid
                    margin: 12
                }

                delegate: Item {
                    id: cell
                    required property int index
                    required property string entryId
                    required property string displayName
                    required property string dateText
                    required property string bundleIdentifier
                    required property string statusSymbol
                    required property string verdictWord
                    required property string decisionTone
                    required property int score
                    required property RecordListModel chips
                    required property string accessibilityLabel
                    required property string accessibilityHint

                    width: grid.cellWidth
                    height: grid.cellHeight

                    HistoryEntryCard {
                        x: grid.ringRoom
                        y: grid.ringRoom
                        width: grid.cardWidth
                        height: cardProbe.implicitHeight
                        entryId: cell.entryId
                        displayName: cell.displayName
                        dateText: cell.dateText
                        bundleIdentifier: cell.bundleIdentifier
                        statusSymbol: cell.statusSymbol
                        verdictWord: cell.verdictWord
                        decisionTone: cell.decisionTone
                        score: cell.score
                        chips: cell.chips
                        accessibilityLabel: cell.accessibilityLabel
                        accessibilityHint: cell.accessibilityHint
                        viewResultsTitle: view.texts.viewResults
                        rescanTitle: view.texts.rescan
                        outOf100: view.texts.outOf100
                        onSelected: view.model.selectEntry(cell.index)
                        onRescanRequested: view.model.rescanEntry(cell.index)
                    }
                }
            }

            HistoryMonitoringView {
                visible: view.hasHistory && !view.showsEntries
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 24
                Layout.bottomMargin: 24
                model: view.model ? view.model.monitoring : null
            }

            // The empty state.
            Item {
                objectName: "historyEmptyState"
                visible: !view.hasHistory
                Layout.fillWidth: true
                Layout.fillHeight: true

                ColumnLayout {
                    id: emptyColumn
                    anchors.centerIn: parent
                    width: Math.min(320, parent.width - 96)
                    spacing: 16

                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 1.8 * 48
                        implicitHeight: implicitWidth
                        radius: width / 2
                        color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.08)
                        SymbolIcon {
                            anchors.centerIn: parent
                            symbolName: "clock.badge.questionmark"
                            color: Theme.colors.accent
                            size: 48
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        HistoryText {
                            objectName: "historyEmptyTitle"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: view.texts.emptyTitle
                            textStyle: "headline"
                            weight: Font.DemiBold
                        }
                        HistoryText {
                            id: emptyMessage
                            objectName: "historyEmptyMessage"
                            // Lines of even length: the width is the text's
                            // own divided by the lines it needs, so the last
                            // line never holds a single word.
                            readonly property real available: emptyColumn.width
                            readonly property int lines: Math.max(1, Math.ceil(emptyMessageWidth.advanceWidth / Math.max(1, available)))
                            Layout.alignment: Qt.AlignHCenter
                            Layout.preferredWidth: Math.min(available, Math.ceil(emptyMessageWidth.advanceWidth / lines) + 24)
                            horizontalAlignment: Text.AlignHCenter
                            text: view.texts.emptyMessage
                            textStyle: "subheadline"
                            tone: "secondaryText"
                            wrapMode: Text.WordWrap
                            maximumLineCount: 4
                            TextMetrics {
                                id: emptyMessageWidth
                                font: emptyMessage.font
                                text: emptyMessage.text
                            }
                        }
                    }
                    PrimaryButton {
                        objectName: "historyStartScanButton"
                        visible: view.model ? view.model.hasStartScan : false
                        Layout.alignment: Qt.AlignHCenter
                        Layout.fillWidth: false
                        Layout.preferredWidth: implicitWidth
                        title: view.texts.scanAnIPA
                        symbolName: "doc.badge.plus"
                        onClicked: view.model.startScan()
                    }
                }
            }
        }
    }

    AlertDialog {
        id: clearAlert
        objectName: "historyClearAlert"
        partName: "historyClearAlert"
        parent: view
        title: view.texts.clearTitle
        message: view.texts.clearMessage
        rejectTitle: view.texts.cancel
        acceptTitle: view.texts.clear
        destructive: true
        onAcceptChosen: view.model.confirmClear()
        onClosed: if (view.model) view.model.cancelClear()
    }

    // The comparison sheet, while the model holds one: centred over the
    // window, at least 760 by 540 (over the sidebar when the column is
    // narrower), at most 980 by 720, never larger than the window. In a
    // window narrower than 760 it takes the whole width and its content
    // keeps its 760 points, scrolling sideways.
    ThemedDialog {
        id: sheet
        objectName: "historyComparisonSheet"
        parent: view
        readonly property real roomWidth: T.Overlay.overlay ? T.Overlay.overlay.width : view.width
        readonly property real roomHeight: T.Overlay.overlay ? T.Overlay.overlay.height : view.height
        width: Math.min(roomWidth, Math.max(760, Math.min(roomWidth - 48, 980)))
        height: Math.min(roomHeight, Math.max(540, Math.min(roomHeight - 48, 720)))
        margins: 0
        padding: 0
        // The sheet draws its own card.
        background: Item {}
        contentItem: Flickable { // qmllint disable deferred-property-id
            id: sheetScroll
            objectName: "historyComparisonSheetScroll"
            contentWidth: Math.max(width, 760)
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            interactive: contentWidth > width
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            T.ScrollBar.horizontal: HistoryScrollBar {
                objectName: "historyComparisonSheetScrollBar"
            }

            // The sheet's content lives while the sheet shows (its exit
            // included) and goes with it. A closed pop-up's items are off
            // the window, where their layouts are never polished: kept,
            // they would still follow the window's size and be arranged
            // around the cards the comparison's end took away (Escape
            // closes the sheet before its comparison goes).
            Loader {
                id: sheetContent
                active: sheet.visible
                width: sheetScroll.contentWidth
                height: sheetScroll.contentHeight
                source: "ComparisonSheet.qml"
                Binding {
                    target: sheetContent.item
                    property: "model"
                    value: view.model ? view.model.comparison : null
                    when: sheetContent.item !== null
                }
                Binding {
                    target: sheetContent.item
                    property: "closesThroughHost"
                    value: true
                    when: sheetContent.item !== null
                }
                Connections {
                    target: sheetContent.item
                    ignoreUnknownSignals: true
                    function onCloseRequested() { sheet.close() }
                }
            }
        }
        onClosed: if (view.model) view.model.closeComparison()
    }

    Connections {
        target: view.model
        function onShowClearAlertChanged() {
            if (view.model.showClearAlert)
                clearAlert.open()
            else
                clearAlert.close()
        }
        function onComparisonChanged() {
            if (view.model.comparison)
                sheet.open()
            else
                sheet.close()
        }
    }
}
