import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// A build dropped anywhere on the window is scanned: while a drag with
// files hovers, the window shows where it will go.
DropArea {
    id: target
    objectName: "windowDropTarget"

    required property MainWindowModel model

    onEntered: drag => { drag.accepted = drag.hasUrls }
    onDropped: drop => { drop.accepted = target.model.dropFiles(drop.urls) }

    Rectangle {
        objectName: "windowDropHighlight"
        anchors.fill: parent
        anchors.margins: 10
        radius: Theme.radius.xl
        visible: opacity > 0
        opacity: target.containsDrag ? 1 : 0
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
            color: Theme.colors.blue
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
                    text: Strings.text("Drop to scan")
                    textFormat: Text.PlainText
                    font: Theme.fonts.headline
                    color: "white"
                }
            }
        }
    }
}
