pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane
import Quorvane.Foundation

// The sidebar: a new scan, the file being scanned or last chosen, and the
// eight newest scans of the history with a way into the full history.
Rectangle {
    id: sidebar

    required property MainWindowModel model

    color: Theme.colors.overlaySubtle

    Rectangle {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: Theme.colors.cardStroke(0.1)
    }

    Flickable {
        anchors.fill: parent
        anchors.rightMargin: 1
        contentHeight: column.implicitHeight + 2 * Theme.spacing.md
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            x: Theme.spacing.md
            y: Theme.spacing.md
            width: parent.width - 2 * Theme.spacing.md
            spacing: Theme.spacing.sm

            Text {
                objectName: "sidebarTitle"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing.xs
                text: qsTr("Quorvane")
                textFormat: Text.PlainText
                font: Theme.fonts.title3
                color: Theme.colors.primaryText
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            // New scan.
            ControlButton {
                id: newScanButton
                implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
                objectName: "sidebarNewScan"
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing.xs
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                topPadding: Theme.spacing.sm
                bottomPadding: Theme.spacing.sm
                leftPadding: Theme.spacing.xs
                rightPadding: Theme.spacing.xs
                hoverEnabled: true
                text: qsTr("Open IPA…")
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: sidebar.model.startNewScan()

                background: Rectangle {
                    radius: Theme.radius.sm
                    color: newScanButton.down ? Theme.colors.overlayStrong
                                              : newScanButton.hovered ? Theme.colors.overlayMedium : "transparent"
                }
                contentItem: RowLayout {
                    spacing: Theme.spacing.sm
                    SymbolIcon {
                        symbolName: "plus.circle.fill"
                        color: Theme.colors.accent
                        size: 18
                    }
                    Text {
                        Layout.fillWidth: true
                        text: newScanButton.text
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.subheadline.family
                        font.pixelSize: Theme.fonts.subheadline.pixelSize
                        font.weight: Font.DemiBold
                        color: Theme.colors.primaryText
                        elide: Text.ElideRight
                    }
                }
            }

            // The status line: scanning, or the chosen file.
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                visible: sidebar.model.scan.isScanning || sidebar.model.scan.hasSelectedFile
                color: Theme.colors.cardStroke(0.1)
            }
            RowLayout {
                objectName: "sidebarScanning"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing.xs
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                visible: sidebar.model.scan.isScanning
                spacing: Theme.spacing.sm
                // A small turning symbol (a spinner this small would not read).
                SymbolIcon {
                    symbolName: "arrow.triangle.2.circlepath"
                    color: Theme.colors.secondaryText
                    size: 14
                    RotationAnimator on rotation {
                        running: sidebar.model.scan.isScanning && !Motion.reduceMotion
                        from: 0
                        to: 360
                        duration: 1200
                        loops: Animation.Infinite
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Scanning...")
                    textFormat: Text.PlainText
                    font: Theme.fonts.caption
                    color: Theme.colors.secondaryText
                    elide: Text.ElideRight
                }
            }
            RowLayout {
                objectName: "sidebarSelectedFile"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing.xs
                visible: !sidebar.model.scan.isScanning && sidebar.model.scan.hasSelectedFile
                spacing: Theme.spacing.sm
                SymbolIcon {
                    symbolName: "doc.fill"
                    color: Theme.colors.secondaryText
                    size: 13
                }
                Text {
                    Layout.fillWidth: true
                    text: sidebar.model.scan.selectedFileName
                    textFormat: Text.PlainText
                    font: Theme.fonts.caption
                    color: Theme.colors.secondaryText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                }
            }

            // Recent scans.
            ColumnLayout {
                objectName: "sidebarRecentScans"
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing.sm
                visible: sidebar.model.recentScans.count > 0
                spacing: 2

                Text {
                    Layout.leftMargin: Theme.spacing.xs
                    Layout.bottomMargin: Theme.spacing.xxs
                    text: qsTr("Scan History")
                    textFormat: Text.PlainText
                    font: Theme.fonts.caption2Semibold
                    color: Theme.colors.secondaryText
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Repeater {
                    model: sidebar.model.recentScans
                    SidebarHistoryRow {
                        required property int index
                        required name
                        required decision
                        required score
                        required age
                        Layout.fillWidth: true
                        objectName: "sidebarHistoryRow" + index
                        onClicked: sidebar.model.openRecentScan(index)
                    }
                }
                ControlButton {
                    id: openHistory
                    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
                    objectName: "sidebarOpenHistory"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spacing.xs
                    visible: sidebar.model.showsOpenHistory
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    topPadding: Theme.spacing.xxs
                    bottomPadding: Theme.spacing.xxs
                    leftPadding: Theme.spacing.xs
                    hoverEnabled: true
                    text: qsTr("Open scan history")
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    Accessible.description: qsTr("Opens scan history")
                    onClicked: sidebar.model.openHistory()
                    contentItem: RowLayout {
                        spacing: Theme.spacing.xs
                        SymbolIcon {
                            symbolName: "clock.arrow.circlepath"
                            color: Theme.colors.blue
                            size: 13
                        }
                        Text {
                            Layout.fillWidth: true
                            text: openHistory.text
                            textFormat: Text.PlainText
                            font.family: Theme.fonts.caption.family
                            font.pixelSize: Theme.fonts.caption.pixelSize
                            font.weight: Font.DemiBold
                            font.underline: openHistory.hovered
                            color: Theme.colors.blue
                        }
                    }
                }
            }
        }
    }
}
