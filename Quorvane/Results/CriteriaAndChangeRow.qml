import QtQuick
import QtQuick.Layouts
import Quorvane.Results

// The criteria snapshot badge and the scan-diff chip: side by side when the
// row is wide enough for both, one above the other otherwise.
Item {
    id: row
    objectName: "criteriaAndChangeRow"

    required property ResultsScreenModel screen
    readonly property bool badgeShown: screen.criteriaBadge.shown
    readonly property bool chipShown: screen.scanDiff.shown
    readonly property bool sideBySide: !badgeShown || !chipShown
                                       || badge.implicitWidth + 12 + chip.implicitWidth <= width

    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid
        width: row.width
        columns: row.sideBySide ? 2 : 1
        columnSpacing: 12
        rowSpacing: 12

        CriteriaSnapshotBadge {
            id: badge
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            visible: row.badgeShown
            screen: row.screen
        }
        ScanDiffChip {
            id: chip
            Layout.fillWidth: !row.sideBySide || !row.badgeShown
            Layout.alignment: Qt.AlignTop
            visible: row.chipShown
            screen: row.screen
        }
    }
}
