pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Settings

// The search results in place of the tabs: one section per matching
// setting with its own control and a button to its tab, or the empty state.
Item {
    id: results

    property SettingsWindowModel model

    FormPage {
        objectName: "searchResultsList"
        anchors.fill: parent
        visible: results.model.searchResults.count > 0

        Repeater {
            model: results.model.searchResults

            SearchResultSection {
                window: results.model
            }
        }
    }

    ColumnLayout {
        objectName: "searchEmptyState"
        anchors.centerIn: parent
        visible: results.model.searchResults.count === 0
        spacing: 12

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            symbolName: "magnifyingglass"
            color: Theme.colors.tertiaryText
            size: 34
        }
        Text {
            objectName: "searchEmptyText"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("No settings match your search")
            textFormat: Text.PlainText
            font: Theme.fonts.subheadline
            color: Theme.colors.secondaryText
        }
    }
}
