pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// One list of the readiness checklist: its label and its numbered rows.
ColumnLayout {
    id: list

    property string label
    property color tint
    property string symbolName
    // [{index, text}]
    property var rows: []

    spacing: 8

    SectionLabel {
        label: list.label
        color: list.tint
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: list.rows
            delegate: AppStoreSignalRow {
                required property var modelData
                Layout.fillWidth: true
                number: modelData.index
                text: modelData.text
                tint: list.tint
                symbolName: list.symbolName
            }
        }
    }
}
