import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// A hairline between groups of a ThemedMenu's items.
T.MenuSeparator {
    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 4
    leftPadding: 6
    rightPadding: 6

    contentItem: Rectangle {
        implicitWidth: 120
        implicitHeight: 1
        color: Theme.colors.cardStroke(0.12)
    }
}
