import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// Where a dragged build will go: a tinted, outlined area with a "Drop to
// scan" pill in its middle, faded in while shown.
Rectangle {
    id: highlight
    objectName: "windowDropHighlight"

    property bool shown: false

    radius: Theme.radius.xl
    visible: opacity > 0
    opacity: highlight.shown ? 1 : 0
    color: Qt.rgba(Theme.colors.blue.r, Theme.colors.blue.g, Theme.colors.blue.b, Theme.dark ? 0.14 : 0.08)
    border.width: 2
    border.color: Qt.rgba(Theme.colors.blue.r, Theme.colors.blue.g, Theme.colors.blue.b, 0.7)
    Behavior on opacity {
        enabled: !Motion.reduceMotion
        NumberAnimation { duration: Motion.duration(150); easing.type: Easing.OutQuad }
    }

    Rectangle {
        anchors.centerIn: parent
        implicitWidth: label.implicitWidth + 36
        implicitHeight: label.implicitHeight + 18
        radius: height / 2
        // Dark enough that the white label reads on it.
        color: Theme.colors.labelFill(Theme.colors.blue)
        RowLayout {
            id: label
            anchors.centerIn: parent
            spacing: 8
            SymbolIcon {
                symbolName: "doc.badge.plus"
                color: "white"
                size: 16
            }
            Text {
                text: qsTr("Drop to scan")
                textFormat: Text.PlainText
                font: Theme.fonts.headline
                color: "white"
            }
        }
    }
}
