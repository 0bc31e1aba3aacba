import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvane
import Quorvane.Results

// The detail column: the header group, the scan column's content or the
// results screen, and the footer. The header group stays when the column
// switches between scan and results (only what lies below it is made anew),
// so a finished scan's verdict is not held back by remaking the header and
// its menus. The column opens at its top, and jumps back there (without
// animation) when it switches and whenever the window asks for it.
ScrollView {
    id: column
    objectName: "main-scroll-view"

    required property MainWindowModel model
    required property real sidePadding
    readonly property bool showsResults: model.column === "results"

    contentWidth: availableWidth
    // At least the visible height, so the footer rests at the bottom.
    contentHeight: Math.max(rows.implicitHeight, availableHeight)
    clip: true
    // A bar only where there is something to scroll: one with nothing to
    // scroll draws nothing, yet would take the clicks on its strip (the
    // column's bottom edge, its right edge).
    ScrollBar.vertical.policy: rows.implicitHeight > availableHeight ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
    // Tab and shortcuts bring what they focus into view.
    readonly property ScrollReveal focusReveal: ScrollReveal {
        flickable: column.contentItem
    }

    function scrollToTop() {
        column.ScrollBar.vertical.position = 0
    }
    Connections {
        target: column.model
        function onReportScrollReset() { column.scrollToTop() }
    }
    onShowsResultsChanged: scrollToTop()
    Component.onCompleted: scrollToTop()

    ColumnLayout {
        id: rows
        width: column.availableWidth
        height: column.contentHeight
        spacing: 24

        // The anchor the results scroll to.
        Item {
            objectName: "reportTopAnchor"
            visible: column.showsResults
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            Accessible.ignored: true
        }

        HeaderGroup {
            Layout.fillWidth: true
            model: column.model
            sidePadding: column.sidePadding
        }

        WindowLoader {
            objectName: "columnBody"
            Layout.fillWidth: true
            model: column.model
            sidePadding: column.sidePadding
            sourceComponent: column.showsResults ? resultsBody : scanBody
        }

        Item {
            Layout.fillHeight: true
        }

        DetailFooter {
            Layout.fillWidth: true
            Layout.leftMargin: column.sidePadding
            Layout.rightMargin: column.sidePadding
            notice: column.model.footerNotice
        }
    }

    Component {
        id: scanBody
        ScanColumnBody {
            model: (parent as WindowLoader).model
            sidePadding: (parent as WindowLoader).sidePadding
        }
    }
    Component {
        id: resultsBody
        Item {
            id: resultsHolder
            readonly property MainWindowModel model: (parent as WindowLoader).model
            readonly property real sidePadding: (parent as WindowLoader).sidePadding
            implicitHeight: results.implicitHeight

            ResultsView {
                id: results
                x: resultsHolder.sidePadding
                width: resultsHolder.width - 2 * resultsHolder.sidePadding
                height: implicitHeight
                model: resultsHolder.model
            }
        }
    }
}
