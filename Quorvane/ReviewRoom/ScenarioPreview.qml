pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.ReviewRoom

// The selected scenario's impact before it is applied: before and after,
// the score note, the context timeline, the counters, why it changes the
// report, the parsed evidence, the raw inputs, the most visible gate and
// "Apply scenario".
Rectangle {
    id: preview

    required property ReviewRoomModel model
    // The width the lab gives the card; the layout choices inside follow it.
    property real layoutWidth: 600
    readonly property scenarioPreview values: preview.model.preview
    readonly property bool available: preview.values.available
    readonly property bool wide: layoutWidth >= 520

    objectName: "scenarioPreview"
    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: Theme.dark ? Qt.rgba(1, 1, 1, 0.03) : Qt.rgba(1, 1, 1, 0.55)
    border.width: 1
    border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.10) : Qt.rgba(0, 0, 0, 0.075)

    // A column of parsed evidence: its rows, or a line saying there are none.
    component EvidenceColumn: Rectangle {
        id: evidenceColumn
        required property string title
        required property string symbol
        required property RecordListModel rows
        required property string empty
        required property string tint
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        implicitHeight: evidenceRows.implicitHeight + 24
        radius: 12
        color: Tones.alpha(Tones.tone(tint), Tones.pick(0.1, 0.06))
        border.width: 1
        border.color: Tones.alpha(Tones.tone(tint), Tones.pick(0.18, 0.18))
        ColumnLayout {
            id: evidenceRows
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 8
            RowLayout {
                spacing: 6
                SymbolIcon {
                    symbolName: evidenceColumn.symbol
                    color: Tones.tone(evidenceColumn.tint)
                    size: Theme.fonts.caption.pixelSize
                }
                Caption {
                    text: evidenceColumn.title
                    color: Tones.tone(evidenceColumn.tint)
                }
            }
            Text {
                Layout.fillWidth: true
                visible: evidenceColumn.rows.count === 0
                text: evidenceColumn.empty
                textFormat: Text.PlainText
                font: Theme.fonts.caption
                color: Theme.colors.successText
                wrapMode: Text.Wrap
            }
            Repeater {
                model: evidenceColumn.rows
                delegate: ColumnLayout {
                    id: entry
                    required property string code
                    required property string text
                    required property bool emphasized
                    required property string fix
                    Layout.fillWidth: true
                    spacing: 3
                    Text {
                        Layout.fillWidth: true
                        visible: entry.code.length > 0
                        text: entry.code
                        textFormat: Text.PlainText
                        font.family: "monospace"
                        font.pixelSize: Theme.fonts.caption2.pixelSize
                        font.weight: Font.Bold
                        color: Theme.colors.error
                    }
                    Text {
                        Layout.fillWidth: true
                        text: entry.text
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.caption2.family
                        font.pixelSize: Theme.fonts.caption2.pixelSize
                        font.weight: entry.emphasized ? Font.DemiBold : Font.Normal
                        color: Theme.colors.primaryText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Text {
                        Layout.fillWidth: true
                        text: entry.fix
                        textFormat: Text.PlainText
                        font: Theme.fonts.caption2
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    // A raw input as it was read, scrolling.
    component RawBlock: Rectangle {
        id: block
        required property string title
        required property string text
        required property string textName
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: blockColumn.implicitHeight + 16
        radius: 8
        color: Theme.dark ? Qt.rgba(1, 1, 1, 0.07) : Qt.rgba(0, 0, 0, 0.035)
        ColumnLayout {
            id: blockColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 8
            spacing: 4
            Text {
                text: block.title
                textFormat: Text.PlainText
                font: Theme.fonts.caption2Semibold
                color: Theme.colors.secondaryText
            }
            Flickable {
                id: rawScroll
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(90, Math.min(128, rawText.implicitHeight))
                contentWidth: width
                contentHeight: rawText.implicitHeight
                clip: true
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                TextEdit {
                    id: rawText
                    objectName: block.textName
                    width: rawScroll.width - 10
                    text: block.text
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    font.family: "monospace"
                    font.pixelSize: Theme.fonts.caption2.pixelSize
                    color: Theme.colors.secondaryText
                    wrapMode: TextEdit.WrapAnywhere
                }
            }
        }
    }

    component Caption: Text {
        textFormat: Text.PlainText
        font.family: Theme.fonts.caption.family
        font.pixelSize: Theme.fonts.caption.pixelSize
        font.weight: Font.DemiBold
        color: Theme.colors.secondaryText
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            RoundIcon {
                diameter: 26
                symbolName: "chart.line.uptrend.xyaxis"
                symbolSize: Theme.fonts.caption.pixelSize
                fillDark: 0.16
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Preview impact")
                textFormat: Text.PlainText
                font.family: Theme.fonts.subheadline.family
                font.pixelSize: Theme.fonts.subheadline.pixelSize
                font.weight: Font.DemiBold
                color: Theme.colors.primaryText
            }
            RoomPill {
                objectName: "scenarioPreviewPill"
                text: preview.values.title
                tint: preview.values.tint
            }
        }

        RowLayout {
            objectName: "scenarioPreviewUnavailable"
            Layout.fillWidth: true
            visible: !preview.available
            spacing: 6
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                symbolName: "exclamationmark.triangle.fill"
                color: Theme.colors.amberForScheme
                size: Theme.fonts.subheadline.pixelSize
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Scenario preview is unavailable because the bundled context files could not be loaded.")
                textFormat: Text.PlainText
                font: Theme.fonts.subheadline
                color: Theme.colors.amberForScheme
                wrapMode: Text.Wrap
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: preview.available
            spacing: 12

            // Before and after.
            GridLayout {
                Layout.fillWidth: true
                columns: preview.layoutWidth >= 320 ? 2 : 1
                columnSpacing: 8
                rowSpacing: 8
                Repeater {
                    model: preview.available ? 2 : 0
                    delegate: Rectangle {
                        id: side
                        required property int index
                        readonly property scenarioSide values: index === 0 ? preview.values.before : preview.values.after
                        objectName: index === 0 ? "scenarioBefore" : "scenarioAfter"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: sideColumn.implicitHeight + 24
                        radius: 12
                        color: Tones.alpha(Tones.tone(values.tint), Tones.pick(0.12, 0.07))
                        border.width: 1
                        border.color: Tones.alpha(Tones.tone(values.tint), Tones.pick(0.22, 0.22))
                        ColumnLayout {
                            id: sideColumn
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: 12
                            spacing: 4
                            Caption { text: side.values.label }
                            Row {
                                spacing: 4
                                Text {
                                    objectName: side.index === 0 ? "scenarioBeforeWord" : "scenarioAfterWord"
                                    text: side.values.word
                                    textFormat: Text.PlainText
                                    font.family: Theme.fonts.caption.family
                                    font.pixelSize: Theme.fonts.caption.pixelSize
                                    font.weight: Font.Bold
                                    color: Tones.tone(side.values.tint)
                                }
                                Text {
                                    text: side.values.score
                                    textFormat: Text.PlainText
                                    font.family: Theme.fonts.caption.family
                                    font.pixelSize: Theme.fonts.caption.pixelSize
                                    font.weight: Font.DemiBold
                                    color: Theme.colors.secondaryText
                                }
                            }
                        }
                    }
                }
            }

            // Score note.
            Rectangle {
                id: noteCard
                objectName: "scenarioScoreNote"
                Layout.fillWidth: true
                readonly property roomStep note: preview.values.note
                implicitHeight: noteRow.implicitHeight + 24
                radius: 12
                color: Tones.alpha(Tones.tone(note.tint), Tones.pick(0.12, 0.07))
                border.width: 1
                border.color: Tones.alpha(Tones.tone(note.tint), Tones.pick(0.22, 0.22))
                RowLayout {
                    id: noteRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 6
                    SymbolIcon {
                        Layout.alignment: Qt.AlignTop
                        symbolName: noteCard.note.symbol
                        color: Tones.tone(noteCard.note.tint)
                        size: Theme.fonts.caption.pixelSize + 2
                    }
                    Text {
                        Layout.fillWidth: true
                        text: noteCard.note.title
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.caption.family
                        font.pixelSize: Theme.fonts.caption.pixelSize
                        font.weight: Font.DemiBold
                        color: Theme.colors.primaryText
                        wrapMode: Text.Wrap
                    }
                }
            }

            // Context timeline.
            RoomSurface {
                Layout.fillWidth: true
                radius: 12
                outlined: false
                implicitHeight: timelineColumn.implicitHeight + 24
                ColumnLayout {
                    id: timelineColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 8
                    Caption { text: qsTr("Context timeline") }
                    Flow {
                        id: timelineFlow
                        // From the width the lab gives the card, never from what it holds.
                        readonly property real room: preview.layoutWidth - 56
                        // Four steps in one row, two rows of two, or one column.
                        readonly property int columns: Math.floor((room + 8) / (132 + 8)) >= 4 ? 4
                                                       : Math.floor((room + 8) / (132 + 8)) >= 2 ? 2 : 1
                        readonly property real stepWidth: Math.floor((room - (columns - 1) * 8) / columns)
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: preview.model.timeline
                            delegate: ColumnLayout {
                                id: step
                                required property string title
                                required property string detail
                                required property string symbol
                                required property string tint
                                required property int index
                                width: timelineFlow.stepWidth
                                spacing: 4
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    RoundIcon {
                                        diameter: 24
                                        symbolName: step.symbol
                                        tint: step.tint
                                        symbolSize: Theme.fonts.caption.pixelSize
                                    }
                                    Rectangle {
                                        Layout.fillWidth: true
                                        // Only towards a step beside it.
                                        visible: step.index < 3 && (step.index + 1) % timelineFlow.columns !== 0
                                        implicitHeight: 2
                                        color: Tones.alpha(Tones.tone(step.tint), Tones.pick(0.24, 0.24))
                                    }
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: step.title
                                    textFormat: Text.PlainText
                                    font.family: Theme.fonts.caption.family
                                    font.pixelSize: Theme.fonts.caption.pixelSize
                                    font.weight: Font.DemiBold
                                    color: Theme.colors.primaryText
                                    elide: Text.ElideRight
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: step.detail
                                    textFormat: Text.PlainText
                                    font: Theme.fonts.caption2
                                    color: Theme.colors.secondaryText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
            }

            // Counters.
            GridLayout {
                objectName: "scenarioCounters"
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 8
                rowSpacing: 8
                Repeater {
                    model: preview.model.counters
                    delegate: Rectangle {
                        id: counter
                        required property string title
                        required property string detail
                        required property string symbol
                        required property string tint
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: counterColumn.implicitHeight + 24
                        radius: 12
                        color: Tones.alpha(Tones.tone(tint), Tones.pick(0.1, 0.06))
                        ColumnLayout {
                            id: counterColumn
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: 12
                            spacing: 4
                            SymbolIcon {
                                symbolName: counter.symbol
                                color: Tones.tone(counter.tint)
                                size: Theme.fonts.caption.pixelSize + 2
                            }
                            Text {
                                Layout.fillWidth: true
                                text: counter.detail
                                textFormat: Text.PlainText
                                font.family: Theme.fonts.caption.family
                                font.pixelSize: Theme.fonts.caption.pixelSize
                                font.weight: Font.Bold
                                color: Theme.colors.primaryText
                                elide: Text.ElideRight
                            }
                            Text {
                                Layout.fillWidth: true
                                text: counter.title
                                textFormat: Text.PlainText
                                font: Theme.fonts.caption2
                                color: Theme.colors.secondaryText
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }

            // Why this changes the report.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: whyColumn.implicitHeight + 24
                radius: 12
                color: Tones.alpha(Tones.tone("info"), Tones.pick(0.1, 0.06))
                ColumnLayout {
                    id: whyColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 8
                    Caption { text: qsTr("Why this changes the report") }
                    Repeater {
                        model: preview.values.explanation
                        delegate: RowLayout {
                            id: line
                            required property string modelData
                            Layout.fillWidth: true
                            spacing: 6
                            SymbolIcon {
                                Layout.alignment: Qt.AlignTop
                                symbolName: "checkmark.circle.fill"
                                color: Theme.colors.secondaryText
                                size: Theme.fonts.caption.pixelSize
                            }
                            Text {
                                Layout.fillWidth: true
                                text: line.modelData
                                textFormat: Text.PlainText
                                font: Theme.fonts.caption
                                color: Theme.colors.secondaryText
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }

            // Parsed evidence.
            Caption { text: qsTr("Parsed evidence") }
            GridLayout {
                Layout.fillWidth: true
                columns: preview.wide ? 2 : 1
                columnSpacing: 8
                rowSpacing: 8
                EvidenceColumn {
                    objectName: "scenarioDiagnosticsColumn"
                    title: qsTr("Transporter log")
                    symbol: "terminal.fill"
                    rows: preview.model.diagnostics
                    empty: qsTr("No ITMS diagnostics in this sample.")
                    tint: rows.count > 0 ? "error" : "successText"
                }
                EvidenceColumn {
                    objectName: "scenarioMetadataColumn"
                    title: qsTr("Metadata JSON")
                    symbol: "doc.plaintext.fill"
                    rows: preview.model.findings
                    empty: qsTr("No metadata findings in this sample.")
                    tint: rows.count > 0 ? "amberForScheme" : "successText"
                }
            }

            // Raw local inputs, collapsed at first.
            RoomSurface {
                id: raw
                property bool expanded: false
                objectName: "scenarioRawInputs"
                Layout.fillWidth: true
                radius: 12
                outlined: false
                implicitHeight: rawColumn.implicitHeight + 24
                ColumnLayout {
                    id: rawColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 8
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: rawToggleRow.implicitHeight + 4
                        // Opened, the inputs come into view below it.
                        PressArea {
                            objectName: "scenarioRawInputsToggle"
                            text: qsTr("Raw local inputs")
                            radius: 6
                            Accessible.checkable: true
                            Accessible.checked: raw.expanded
                            onClicked: {
                                raw.expanded = !raw.expanded
                                if (raw.expanded)
                                    Reveal.inView(raw)
                            }
                        }
                    RowLayout {
                        id: rawToggleRow
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        SymbolIcon {
                            symbolName: raw.expanded ? "chevron.down" : "chevron.right"
                            color: Theme.colors.secondaryText
                            size: 10
                        }
                        SymbolIcon {
                            symbolName: "doc.plaintext.fill"
                            color: Theme.colors.secondaryText
                            size: Theme.fonts.caption.pixelSize
                        }
                        Caption {
                            Layout.fillWidth: true
                            text: qsTr("Raw local inputs")
                        }
                    }
                    }
                    GridLayout {
                        Layout.fillWidth: true
                        visible: raw.expanded
                        columns: preview.wide ? 2 : 1
                        columnSpacing: 8
                        rowSpacing: 8
                        RawBlock {
                            title: qsTr("Transporter log")
                            text: preview.values.rawTransporter
                            textName: "scenarioRawTransporter"
                        }
                        RawBlock {
                            title: qsTr("Metadata JSON")
                            text: preview.values.rawMetadata
                            textName: "scenarioRawMetadata"
                        }
                    }
                }
            }

            // The gate that will show most.
            Rectangle {
                id: visibleCard
                objectName: "scenarioVisibleChange"
                readonly property roomStep gate: preview.values.visibleChange
                Layout.fillWidth: true
                visible: preview.values.hasVisibleChange
                implicitHeight: visibleColumn.implicitHeight + 24
                radius: 12
                color: Tones.alpha(Tones.tone(gate.tint), Tones.pick(0.12, 0.07))
                border.width: 1
                border.color: Tones.alpha(Tones.tone(gate.tint), Tones.pick(0.22, 0.22))
                ColumnLayout {
                    id: visibleColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 4
                    Caption { text: qsTr("Visible change") }
                    Text {
                        Layout.fillWidth: true
                        text: visibleCard.gate.title
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.subheadline.family
                        font.pixelSize: Theme.fonts.subheadline.pixelSize
                        font.weight: Font.DemiBold
                        color: Theme.colors.primaryText
                        wrapMode: Text.Wrap
                    }
                    Text {
                        Layout.fillWidth: true
                        text: visibleCard.gate.detail
                        textFormat: Text.PlainText
                        font: Theme.fonts.caption
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                    }
                }
            }

            PrimaryButton {
                objectName: "applyScenarioButton"
                Layout.fillWidth: true
                size: "large"
                title: qsTr("Apply scenario")
                symbolName: "play.circle.fill"
                Accessible.name: title
                onClicked: preview.model.applySelectedScenario()
            }
        }
    }
}
