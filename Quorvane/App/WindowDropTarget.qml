import QtQuick
import QuorvaneDesignSystem
import Quorvane
import Quorvane.Scan

// A build dropped anywhere on the window is scanned: while a drag with
// files hovers, the window shows where it will go.
DropArea {
    id: target
    objectName: "windowDropTarget"

    required property MainWindowModel model

    onEntered: drag => { drag.accepted = drag.hasUrls }
    onDropped: drop => { drop.accepted = target.model.dropFiles(drop.urls) }

    DropHighlight {
        anchors.fill: parent
        anchors.margins: 10
        shown: target.containsDrag
    }
}
