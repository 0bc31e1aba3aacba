import QtQuick
import Quorvane

// A build dropped anywhere on the window is scanned. The window shows where
// it will go (DropHighlight, bound to containsDrag).
DropArea {
    id: target
    objectName: "windowDropTarget"

    required property MainWindowModel model

    onEntered: drag => { drag.accepted = drag.hasUrls }
    onDropped: drop => { drop.accepted = target.model.scanDroppedFiles(drop.urls) }
}
