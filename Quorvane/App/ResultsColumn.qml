import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane
import Quorvane.Results
import Quorvane.Scan

// The results column: the header group, the results screen and the
// footer. It opens at its top, and jumps back there (without animation)
// whenever the window renews its scroll-reset token.
ScrollView {
    id: column
    objectName: "main-scroll-view"

    required property MainWindowModel model
    required property real sidePadding
    readonly property string scrollToken: model.reportScrollResetToken

    contentWidth: availableWidth
    // At least the visible height, so the footer rests at the bottom.
    contentHeight: Math.max(rows.implicitHeight, availableHeight)
    clip: true
    ScrollBar.vertical.policy: ScrollBar.AsNeeded
    // Tab and shortcuts bring what they focus into view.
    readonly property ScrollReveal focusReveal: ScrollReveal {
        flickable: column.contentItem
    }

    function scrollToTop() {
        column.ScrollBar.vertical.position = 0
    }
    onScrollTokenChanged: scrollToTop()
    Component.onCompleted: scrollToTop()

    ColumnLayout {
        id: rows
        width: column.availableWidth
        height: column.contentHeight
        spacing: 24

        // The anchor the column scrolls to.
        Item {
            objectName: "reportTopAnchor"
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            Accessible.ignored: true
        }

        HeaderGroup {
            Layout.fillWidth: true
            model: column.model
            sidePadding: column.sidePadding
        }

        ResultsView {
            Layout.fillWidth: true
            Layout.leftMargin: column.sidePadding
            Layout.rightMargin: column.sidePadding
            model: column.model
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
}
