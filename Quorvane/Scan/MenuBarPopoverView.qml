pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Shapes
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Scan

// The tray item's popup (280 × 320): a header, a drop target for a build,
// the three most recent scans and buttons to the history and the app.
Rectangle {
    id: popover
    objectName: "menuBarPopover"

    required property MenuBarPopoverModel model
    property bool isTargeted: dropTarget.containsDrag

    implicitWidth: 280
    implicitHeight: 320
    color: Theme.theme === "appleBlack" && Theme.dark ? "black" : Theme.colors.windowBackground
    border.width: 1
    border.color: Theme.colors.cardStroke(0.14)
    radius: 10

    function tintColor(tint: string): color {
        return tint === "success" ? Theme.colors.success : tint === "warning" ? Theme.colors.warning : Theme.colors.red
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        // Header.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 8
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            spacing: 8
            SymbolIcon {
                symbolName: "lock.shield.fill"
                color: Theme.colors.blue
                size: 16
                Accessible.ignored: true
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Quorvane")
                textFormat: Text.PlainText
                font: Theme.fonts.headline
                color: Theme.colors.primaryText
                elide: Text.ElideRight
            }
            ControlButton {
                id: closeButton
                objectName: "menuBarPopoverClose"
                implicitWidth: 24
                implicitHeight: 24
                Accessible.name: qsTr("Close")
                onClicked: popover.model.openApp()
                contentItem: SymbolIcon {
                    symbolName: "xmark.circle.fill"
                    color: Qt.rgba(Theme.colors.secondaryText.r, Theme.colors.secondaryText.g,
                                   Theme.colors.secondaryText.b, 0.6)
                    size: 16
                }
                background: null
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.colors.cardStroke(0.12)
        }

        // Drop target.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 88 + 2 * 12
            Rectangle {
                id: target
                objectName: "menuBarDropTarget"
                anchors.fill: parent
                anchors.margins: 12
                radius: 12
                color: popover.isTargeted ? Qt.rgba(Theme.colors.blue.r, Theme.colors.blue.g, Theme.colors.blue.b, 0.08)
                                          : "transparent"
                Behavior on color {
                    enabled: !Motion.reduceMotion
                    ColorAnimation { duration: Motion.duration(150); easing.type: Easing.OutQuad }
                }

                // The dashed edge (5 on, 3 off), drawn inside the shape. A
                // scene-graph shape, so it is there from the first frame.
                Shape {
                    id: dashes
                    anchors.fill: parent
                    readonly property real inset: 0.75
                    readonly property real r: 12 - inset
                    readonly property real edgeRight: width - inset
                    readonly property real edgeBottom: height - inset
                    ShapePath {
                        strokeWidth: 1.5
                        strokeColor: popover.isTargeted
                                     ? Theme.colors.blue
                                     : Qt.rgba(Theme.colors.secondaryText.r, Theme.colors.secondaryText.g,
                                               Theme.colors.secondaryText.b, 0.35)
                        strokeStyle: ShapePath.DashLine
                        dashPattern: [5 / 1.5, 3 / 1.5]
                        fillColor: "transparent"
                        startX: dashes.inset + dashes.r
                        startY: dashes.inset
                        PathLine { x: dashes.edgeRight - dashes.r; y: dashes.inset }
                        PathArc { x: dashes.edgeRight; y: dashes.inset + dashes.r; radiusX: dashes.r; radiusY: dashes.r }
                        PathLine { x: dashes.edgeRight; y: dashes.edgeBottom - dashes.r }
                        PathArc { x: dashes.edgeRight - dashes.r; y: dashes.edgeBottom; radiusX: dashes.r; radiusY: dashes.r }
                        PathLine { x: dashes.inset + dashes.r; y: dashes.edgeBottom }
                        PathArc { x: dashes.inset; y: dashes.edgeBottom - dashes.r; radiusX: dashes.r; radiusY: dashes.r }
                        PathLine { x: dashes.inset; y: dashes.inset + dashes.r }
                        PathArc { x: dashes.inset + dashes.r; y: dashes.inset; radiusX: dashes.r; radiusY: dashes.r }
                    }
                }

                ColumnLayout {
                    anchors.centerIn: parent
                    width: parent.width - 24
                    spacing: 4
                    SymbolIcon {
                        Layout.alignment: Qt.AlignHCenter
                        symbolName: "doc.badge.plus"
                        color: popover.isTargeted ? Theme.colors.blue : Theme.colors.secondaryText
                        size: 22
                        scale: popover.isTargeted ? 1.1 : 1.0
                        Behavior on scale {
                            enabled: !Motion.reduceMotion
                            SnappySpring {}
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Drag & Drop IPA or xcarchive file")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.fonts.caption
                        color: Theme.colors.secondaryText
                    }
                }

                // A click, Space, Return and a screen reader's press open the
                // file panel alike.
                PressArea {
                    objectName: "menuBarDropTargetArea"
                    radius: 12
                    text: qsTr("Drop zone. Drop an IPA file here or tap to open a file.")
                    onClicked: popover.model.pickFile()
                }
                DropArea {
                    id: dropTarget
                    anchors.fill: parent
                    onEntered: drag => { drag.accepted = drag.hasUrls }
                    onDropped: drop => { drop.accepted = popover.model.dropFiles(drop.urls) }
                }
            }
        }

        // Recent scans.
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            visible: popover.model.hasRecentScans
            color: Theme.colors.cardStroke(0.12)
        }
        ColumnLayout {
            objectName: "menuBarRecents"
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 8
            Layout.bottomMargin: 6
            visible: popover.model.hasRecentScans
            spacing: 6
            Text {
                text: qsTr("Recent")
                textFormat: Text.PlainText
                font.family: Theme.fonts.caption2.family
                font.pixelSize: Theme.fonts.caption2.pixelSize
                font.weight: Font.DemiBold
                color: Theme.colors.secondaryText
            }
            Repeater {
                model: popover.model.recentScans
                delegate: RowLayout {
                    id: recentRow
                    required property string symbol
                    required property string tint
                    required property string name
                    required property int score
                    required property int index
                    objectName: "menuBarRecent" + index
                    Layout.fillWidth: true
                    spacing: 6
                    SymbolIcon {
                        symbolName: recentRow.symbol
                        color: popover.tintColor(recentRow.tint)
                        size: 12
                    }
                    Text {
                        Layout.fillWidth: true
                        text: recentRow.name
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                        font: Theme.fonts.caption
                        color: Theme.colors.primaryText
                    }
                    Text {
                        text: String(recentRow.score)
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.caption2.family
                        font.pixelSize: Theme.fonts.caption2.pixelSize
                        font.weight: Font.Bold
                        color: popover.tintColor(recentRow.tint)
                    }
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.colors.cardStroke(0.12)
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 10
            spacing: 8
            SecondaryButton {
                objectName: "menuBarHistory"
                Layout.fillWidth: true
                size: "small"
                title: qsTr("History")
                symbolName: "clock"
                onClicked: popover.model.openHistory()
            }
            SecondaryButton {
                objectName: "menuBarOpenApp"
                Layout.fillWidth: true
                size: "small"
                title: qsTr("Open App")
                symbolName: "rectangle.and.arrow.up.right.and.arrow.down.left"
                onClicked: popover.model.openApp()
            }
        }
    }
}
