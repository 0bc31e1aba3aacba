pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.ReviewRoom

// The review-context lab, the content of its sheet: the header with the
// close button, then, scrolling, the import status, the sample scenarios
// with the preview of the selected one (on the built-in sample build) and
// the manual imports of upload logs and metadata JSON.
Item {
    id: lab

    required property ReviewRoomModel model
    signal closeRequested

    // One of the manual imports.
    component ImportButton: RoomSurface {
        id: importButton
        required property string name
        required property string title
        required property string symbol
        Layout.fillWidth: true
        implicitHeight: Math.max(58, importRow.implicitHeight + 24)
        RowLayout {
            id: importRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 12
            spacing: 8
            RoundIcon {
                diameter: 26
                symbolName: importButton.symbol
                symbolSize: Theme.fonts.caption.pixelSize
                fillDark: 0.16
            }
            Text {
                Layout.fillWidth: true
                text: importButton.title
                textFormat: Text.PlainText
                font.family: Theme.fonts.subheadline.family
                font.pixelSize: Theme.fonts.subheadline.pixelSize
                font.weight: Font.DemiBold
                color: Theme.colors.primaryText
                wrapMode: Text.Wrap
            }
        }
        PressArea {
            objectName: "import_" + importButton.name
            text: importButton.title
            help: importButton.title
            radius: 16
            onClicked: {
                switch (importButton.name) {
                case "pasteTransporterLog": lab.model.pasteTransporterLog(); break;
                case "importTransporterLogFile": lab.model.importTransporterLogFile(); break;
                case "pasteMetadataJSON": lab.model.pasteMetadataJSON(); break;
                default: lab.model.importMetadataJSONFile(); break;
                }
            }
        }
    }

    objectName: "reviewContextLab"
    implicitWidth: 940
    // The whole content: the header, its rule and everything that scrolls.
    implicitHeight: labHeader.implicitHeight + labHeader.Layout.topMargin + labHeader.Layout.bottomMargin + 1
                    + scroller.contentHeight

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header.
        RowLayout {
            id: labHeader
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 24
            Layout.bottomMargin: 16
            spacing: 12
            RoundIcon {
                Layout.alignment: Qt.AlignTop
                diameter: 38
                symbolName: "sparkles.rectangle.stack.fill"
                symbolSize: Theme.fonts.title3.pixelSize
                fillDark: 0.16
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Review Context Lab")
                    textFormat: Text.PlainText
                    font.family: Theme.fonts.title3.family
                    font.pixelSize: Theme.fonts.title3.pixelSize
                    font.weight: Font.Bold
                    color: Theme.colors.primaryText
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Preview how local ITMS logs and metadata change the Review Room before applying them. Offline only.")
                    textFormat: Text.PlainText
                    font: Theme.fonts.subheadline
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }
            Item {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                SymbolIcon {
                    anchors.centerIn: parent
                    symbolName: "xmark.circle.fill"
                    color: Theme.colors.secondaryText
                    size: 22
                }
                PressArea {
                    objectName: "reviewContextLabClose"
                    text: qsTr("Close")
                    help: qsTr("Close")
                    radius: 12
                    onClicked: {
                        lab.model.closeLab();
                        lab.closeRequested();
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.dark ? Qt.rgba(1, 1, 1, 0.10) : Qt.rgba(0, 0, 0, 0.075)
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: content.implicitHeight + 48
            clip: true
            // Tab brings what it focuses into view.
            readonly property ScrollReveal focusReveal: ScrollReveal {
                flickable: scroller
            }
            // Shown for as long as there is more to see.
            ScrollBar.vertical: ScrollBar {
                policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            // An import's outcome shows at the top: it comes into view,
            // wherever the import was started from.
            Connections {
                target: lab.model.state
                function onReviewContextStatusSet() { scroller.contentY = 0 }
            }

            ColumnLayout {
                id: content
                x: 24
                y: 24
                width: scroller.width - 48
                spacing: 24

                ReviewContextStatusBanner {
                    Layout.fillWidth: true
                    screenState: lab.model.state
                }

                // Not the sample build: scenarios are not offered.
                RoomSurface {
                    objectName: "sampleScenariosUnavailableNote"
                    Layout.fillWidth: true
                    visible: !lab.model.allowsSampleContext
                    implicitHeight: noteRow.implicitHeight + 32
                    RowLayout {
                        id: noteRow
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.margins: 16
                        spacing: 8
                        SymbolIcon {
                            Layout.alignment: Qt.AlignTop
                            symbolName: "info.circle.fill"
                            color: Theme.colors.secondaryText
                            size: Theme.fonts.subheadline.pixelSize
                        }
                        Text {
                            Layout.fillWidth: true
                            text: qsTr("Sample scenarios appear only on Quorvane's sample IPA. Real archives can import their own local logs and metadata.")
                            textFormat: Text.PlainText
                            font: Theme.fonts.subheadline
                            color: Theme.colors.secondaryText
                            wrapMode: Text.Wrap
                        }
                    }
                }

                // The sample scenarios.
                RoomSurface {
                    objectName: "sampleScenariosCard"
                    Layout.fillWidth: true
                    visible: lab.model.allowsSampleContext
                    tint: "blue"
                    fillDark: 0.08
                    fillLight: 0.045
                    strokeDark: 0.25
                    strokeLight: 0.14
                    implicitHeight: scenariosColumn.implicitHeight + 32
                    ColumnLayout {
                        id: scenariosColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: 16
                        spacing: 12
                        LabHeading {
                            Layout.fillWidth: true
                            symbolName: "wand.and.stars"
                            tint: "blue"
                            title: qsTr("Sample scenarios")
                            detail: qsTr("Choose a bundled Apple Review scenario to see how ITMS and metadata context change the gates. Local only, no network.")
                        }
                        GridLayout {
                            id: browser
                            // Decided from the scrolling column's width, which
                            // nothing inside changes, so the layout settles at once.
                            readonly property real room: content.width - 32
                            readonly property bool sideBySide: room >= 420 + 16 + 440
                            Layout.fillWidth: true
                            columns: sideBySide ? 2 : 1
                            columnSpacing: 16
                            rowSpacing: 16
                            GridLayout {
                                objectName: "scenarioGrid"
                                Layout.alignment: Qt.AlignTop
                                Layout.preferredWidth: browser.sideBySide ? 420 : -1
                                Layout.fillWidth: !browser.sideBySide
                                columns: browser.sideBySide ? 2 : Math.max(1, Math.min(4, Math.floor((browser.room + 8) / (188 + 8))))
                                columnSpacing: 8
                                rowSpacing: 8
                                Repeater {
                                    model: lab.model.scenarioCards
                                    delegate: Rectangle {
                                        id: scenarioCard
                                        required property string name
                                        required property string title
                                        required property string description
                                        required property string symbol
                                        required property string tint
                                        required property bool selected
                                        required property bool hasImpact
                                        required property string verdictWord
                                        required property string verdictTint
                                        required property string diagnosticsText
                                        required property string diagnosticsTint
                                        Layout.fillWidth: true
                                        Layout.alignment: Qt.AlignTop
                                        implicitHeight: Math.max(154, scenarioColumn.implicitHeight + 24)
                                        radius: 16
                                        color: selected ? Tones.alpha(Tones.tone(tint), Tones.pick(0.15, 0.08))
                                                                  : (Theme.dark ? Qt.rgba(1, 1, 1, 0.045) : Qt.rgba(0, 0, 0, 0.028))
                                        border.width: selected ? 1.5 : 1
                                        border.color: selected ? Tones.alpha(Tones.tone(tint), Tones.pick(0.44, 0.44))
                                                                         : (Theme.dark ? Qt.rgba(1, 1, 1, 0.10) : Qt.rgba(0, 0, 0, 0.075))
                                        ColumnLayout {
                                            id: scenarioColumn
                                            anchors.left: parent.left
                                            anchors.right: parent.right
                                            anchors.top: parent.top
                                            anchors.margins: 12
                                            spacing: 8
                                            RoundIcon {
                                                diameter: 32
                                                symbolName: scenarioCard.symbol
                                                tint: scenarioCard.tint
                                            }
                                            Text {
                                                Layout.fillWidth: true
                                                text: scenarioCard.title
                                                textFormat: Text.PlainText
                                                font.family: Theme.fonts.caption.family
                                                font.pixelSize: Theme.fonts.caption.pixelSize
                                                font.weight: Font.DemiBold
                                                color: Theme.colors.primaryText
                                                wrapMode: Text.Wrap
                                                maximumLineCount: 2
                                                elide: Text.ElideRight
                                            }
                                            Text {
                                                Layout.fillWidth: true
                                                text: scenarioCard.description
                                                textFormat: Text.PlainText
                                                font: Theme.fonts.caption2
                                                color: Theme.colors.secondaryText
                                                wrapMode: Text.Wrap
                                                maximumLineCount: 3
                                                elide: Text.ElideRight
                                            }
                                            Flow {
                                                objectName: "scenarioPills_" + scenarioCard.name
                                                Layout.fillWidth: true
                                                visible: scenarioCard.hasImpact
                                                spacing: 4
                                                RoomPill {
                                                    text: scenarioCard.verdictWord
                                                    tint: scenarioCard.verdictTint
                                                }
                                                RoomPill {
                                                    text: scenarioCard.diagnosticsText
                                                    tint: scenarioCard.diagnosticsTint
                                                }
                                            }
                                        }
                                        // The scenario's description is its help text.
                                        PressArea {
                                            objectName: "scenarioCard_" + scenarioCard.name
                                            text: scenarioCard.title
                                            help: scenarioCard.description
                                            radius: 16
                                            Accessible.selected: scenarioCard.selected
                                            onClicked: lab.model.selectScenario(scenarioCard.name)
                                        }
                                    }
                                }
                            }
                            ScenarioPreview {
                                layoutWidth: browser.sideBySide ? browser.room - 420 - 16 : browser.room
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignTop
                                model: lab.model
                            }
                        }
                    }
                }

                // Manual imports.
                RoomSurface {
                    objectName: "manualImportsCard"
                    Layout.fillWidth: true
                    implicitHeight: importsColumn.implicitHeight + 32
                    ColumnLayout {
                        id: importsColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: 16
                        spacing: 12
                        TextMetrics {
                            id: clearMetrics
                            font: Theme.fonts.caption
                            text: qsTr("Clear context")
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            LabHeading {
                                Layout.fillWidth: true
                                symbolName: "tray.and.arrow.down.fill"
                                tint: "info"
                                title: qsTr("Manual imports")
                                detail: qsTr("Use real Transporter logs or metadata JSON. Files stay on this computer.")
                            }
                            SecondaryButton {
                                objectName: "clearReviewContext"
                                Layout.alignment: Qt.AlignTop
                                visible: lab.model.hasImportedContext
                                Layout.fillWidth: false
                                Layout.preferredWidth: clearMetrics.width + 40
                                Layout.maximumWidth: clearMetrics.width + 40
                                size: "small"
                                title: qsTr("Clear context")
                                onClicked: lab.model.clearContext()
                            }
                        }
                        GridLayout {
                            Layout.fillWidth: true
                            columns: browser.room >= 2 * 220 + 8 ? 2 : 1
                            columnSpacing: 8
                            rowSpacing: 8
                            ImportButton {
                                name: "pasteTransporterLog"
                                title: qsTr("Paste ITMS log")
                                symbol: "doc.on.clipboard.fill"
                            }
                            ImportButton {
                                name: "importTransporterLogFile"
                                title: qsTr("Import ITMS file")
                                symbol: "doc.badge.plus"
                            }
                            ImportButton {
                                name: "pasteMetadataJSON"
                                title: qsTr("Paste metadata JSON")
                                symbol: "doc.plaintext.fill"
                            }
                            ImportButton {
                                name: "importMetadataJSONFile"
                                title: qsTr("Import metadata file")
                                symbol: "tray.and.arrow.down.fill"
                            }
                        }
                    }
                }
            }
        }
    }
}
