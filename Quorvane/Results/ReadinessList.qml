pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.ReviewRoom

// One list of the readiness checklist: its label and its numbered rows.
ColumnLayout {
    id: list

    property string label
    property color tint
    property string symbolName
    // Rows of NumberedLine.
    required property RecordListModel rows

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
                required number
                required text
                Layout.fillWidth: true
                tint: list.tint
                symbolName: list.symbolName
            }
        }
    }
}
