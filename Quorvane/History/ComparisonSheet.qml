pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.History

// The build comparison sheet: pick an older ("From build") and a newer
// ("To build") stored build and see what changed between them: the priority
// change, the readiness summary, risk and compliance evolution, the score
// trend of every build and the four lists of added and resolved issues and
// SDKs. "Export PDF" writes the comparison report.
Item {
    id: sheet

    property ComparisonSheetModel model
    // The empty texts while there is no model.
    readonly property comparisonTexts texts: model ? model.texts : blankTexts.texts

    QtObject {
        id: blankTexts
        property comparisonTexts texts
    }

    // Set by a host that shows the sheet in a pop-up: Close then asks the
    // host (closeRequested), which closes the pop-up before the comparison
    // goes, as Escape does; the cards are never taken away under a sheet
    // still on screen.
    property bool closesThroughHost: false
    signal closeRequested()

    objectName: "history-comparison-sheet"
    implicitWidth: 760
    implicitHeight: 720

    // The themed window background.
    AppChromeBackground {
        anchors.fill: parent
    }

    // The floating card.
    Rectangle {
        id: card
        anchors.fill: parent
        anchors.margins: 24
        radius: 24
        color: Theme.materialFill(Theme.scheme, "ultraThin")
        border.width: 1
        border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.18) : Qt.rgba(0, 0, 0, 0.126)

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 24
            spacing: 16

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                HistoryText {
                    objectName: "comparisonTitle"
                    Layout.fillWidth: true
                    text: sheet.texts.title
                    textStyle: "title2"
                    weight: Font.Bold
                }
                SecondaryButton {
                    objectName: "history-comparison-export-button"
                    Layout.fillWidth: false
                    Layout.preferredWidth: implicitWidth
                    title: sheet.texts.exportPDF
                    symbolName: "doc.richtext"
                    // The model goes with a closed comparison, while the
                    // sheet may still show (fading out, or as a preview).
                    onClicked: if (sheet.model) sheet.model.exportPDF()
                }
                SecondaryButton {
                    objectName: "history-comparison-close-button"
                    Layout.fillWidth: false
                    Layout.preferredWidth: implicitWidth
                    title: sheet.texts.close
                    symbolName: "xmark.circle.fill"
                    onClicked: {
                        if (sheet.closesThroughHost)
                            sheet.closeRequested()
                        else if (sheet.model)
                            sheet.model.close()
                    }
                }
            }

            HistoryText {
                objectName: "comparisonSubtitle"
                Layout.fillWidth: true
                text: sheet.model ? sheet.model.subtitle : ""
                textStyle: "caption"
                tone: "secondaryText"
                elide: Text.ElideMiddle
            }

            RowLayout {
                objectName: "comparisonPickers"
                visible: sheet.model ? sheet.model.hasPickers : false
                Layout.fillWidth: true
                spacing: 12

                Repeater {
                    // "From build", then "To build".
                    model: 2
                    delegate: ColumnLayout {
                        id: pickerColumn
                        required property int index
                        readonly property bool isOld: index === 0
                        readonly property string caption: isOld ? sheet.texts.fromBuild : sheet.texts.toBuild
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        spacing: 4
                        HistoryText {
                            text: pickerColumn.caption
                            textStyle: "caption"
                            weight: Font.DemiBold
                            tone: "secondaryText"
                        }
                        MenuPicker {
                            id: picker
                            objectName: pickerColumn.isOld ? "comparisonFromPicker" : "comparisonToPicker"
                            Layout.fillWidth: true
                            Accessible.name: pickerColumn.caption
                            model: sheet.model ? sheet.model.candidateLabels : []
                            // Follows the model also after the sheet moved
                            // this side to keep the two apart.
                            Binding {
                                picker.currentIndex: sheet.model ? (pickerColumn.isOld
                                                                    ? sheet.model.selectedOldIndex
                                                                    : sheet.model.selectedNewIndex) : -1
                            }
                            onPicked: (index) => {
                                if (!sheet.model)
                                    return
                                if (pickerColumn.isOld)
                                    sheet.model.pickOld(index)
                                else
                                    sheet.model.pickNew(index)
                            }
                        }
                    }
                }
            }

            Flickable {
                id: scroller
                objectName: "comparisonScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentWidth: width
                contentHeight: insights.implicitHeight + 16
                T.ScrollBar.vertical: HistoryScrollBar {}

                ComparisonInsights {
                    id: insights
                    // 4 points on the trailing side, and room for the scroll
                    // bar only while there is something to scroll, so the
                    // cards line up with the pickers above them.
                    // Whether the scroll bar needs its room is decided once the
                    // layout pass is over: the cards' own height decides it, and
                    // a width changed while their layout ran had it measure
                    // items it had already let go.
                    property bool scrollRoom: false
                    function fitScrollRoom() {
                        const room = scroller.contentHeight > scroller.height
                        if (room !== scrollRoom)
                            scrollRoom = room
                    }
                    width: scroller.width - (scrollRoom ? 14 : 4)
                    model: sheet.model
                    twoColumns: width >= 720
                    Component.onCompleted: fitScrollRoom()
                    Timer {
                        id: fitScrollRoomLater
                        interval: 0
                        onTriggered: insights.fitScrollRoom()
                    }
                    Connections {
                        target: scroller
                        function onContentHeightChanged() { fitScrollRoomLater.restart() }
                        function onHeightChanged() { fitScrollRoomLater.restart() }
                    }
                }
            }
        }
    }

    AlertDialog {
        id: errorAlert
        objectName: "comparisonExportErrorAlert"
        partName: "comparisonExportErrorAlert"
        parent: T.Overlay.overlay
        title: sheet.texts.errorTitle
        message: sheet.model ? sheet.model.exportError : ""
        acceptTitle: sheet.texts.ok
        onClosed: if (sheet.model) sheet.model.dismissExportError()
    }

    Connections {
        target: sheet.model
        function onExportErrorChanged() {
            if (sheet.model.hasExportError)
                errorAlert.open()
        }
    }
}
