import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem

// A scrolling page of form sections with the form's margins.
Flickable {
    id: page

    default property alias sections: column.data
    property real margin: 20

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 2 * margin
    boundsBehavior: Flickable.StopAtBounds
    // Tab and shortcuts bring what they focus into view.
    readonly property ScrollReveal focusReveal: ScrollReveal {
        flickable: page
    }

    ColumnLayout {
        id: column
        x: page.margin
        y: page.margin
        width: page.width - 2 * page.margin
        spacing: 18
    }

    T.ScrollBar.vertical: T.ScrollBar {
        id: bar
        // The templates leave showing the bar to the style: shown while the
        // page is longer than its view.
        visible: page.contentHeight > page.height + 0.5
        policy: T.ScrollBar.AlwaysOn
        padding: 2
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        contentItem: Rectangle {
            implicitWidth: 6
            radius: 3
            color: Theme.colors.adaptiveOverlay(0.3, 0.28)
            opacity: bar.active || bar.hovered ? 1 : 0.5
        }
    }
}
