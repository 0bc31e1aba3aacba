import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem

// The rows of a header menu: symbol, title (and subtitle), and a check mark
// at the current choice. Choosing a row hands its value to the menu.
ColumnLayout {
    id: rows

    // A HeaderMenuModel: its rows and choose().
    property var menu
    property bool showSubtitles: false
    property color checkColor: Theme.colors.primaryText

    signal chosen(string value)

    spacing: 0

    Repeater {
        model: rows.menu ? rows.menu.rows.map(row => ({ "row": row, "owner": rows })) : []

        HeaderMenuRow {
            required property var modelData
            Layout.fillWidth: true
            row: modelData.row
            owner: modelData.owner
        }
    }
}
