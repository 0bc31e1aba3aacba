import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Results

// The scanned file's name (at most two lines, shortened in the middle),
// how long the scan took, and where the file lies with a way to copy that.
GlassCard {
    id: section
    objectName: "fileNameSection"

    required property ResultsScreenModel screen
    property bool showPathPopover: false

    style: "document"

    ColumnLayout {
        width: parent.width
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            SymbolIcon {
                symbolName: "doc.fill"
                color: Theme.colors.info
                size: Theme.fonts.headline.pixelSize + 4
            }
            StyledText {
                id: nameText
                objectName: "fileNameText"
                Layout.fillWidth: true
                textStyle: "subheadline"
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                maximumLineCount: 2
                // The whole name when it fits two lines, else its middle left out.
                text: section.screen.middleTruncated(section.screen.fileName, nameText.font, Math.max(0, nameText.width - 2), 2)
                Accessible.name: section.screen.fileName
            }
            ControlButton {
                id: pathButton
                objectName: "fileNamePathButton"
                visible: section.screen.fullPath.length > 0
                implicitWidth: 28
                implicitHeight: 28
                hoverEnabled: true
                Accessible.name: qsTr("Full path: scanned archive")
                // Never over the popover the button opened.
                PlainToolTip {
                    shown: pathButton.hovered && !section.showPathPopover
                    text: qsTr("Shows where the analyzed archive lives on disk.")
                }
                onClicked: section.showPathPopover = !section.showPathPopover

                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        symbolName: "folder.fill"
                        color: Theme.colors.info
                        size: Theme.fonts.callout.pixelSize + 4
                    }
                }
                background: Rectangle {
                    radius: 6
                    color: pathButton.down ? Theme.colors.overlayStrong
                                           : pathButton.hovered || section.showPathPopover ? Theme.colors.overlayMedium : "transparent"
                    FocusRing {
                        control: pathButton
                        cornerRadius: 6
                    }
                }

                ThemedPopup {
                    objectName: "fullPathPopover"
                    y: pathButton.height + 8
                    x: pathButton.width - width
                    padding: 12
                    margins: 8
                    visible: section.showPathPopover
                    onClosed: section.showPathPopover = false

                    ColumnLayout {
                        spacing: 8
                        StyledText {
                            text: qsTr("Full path")
                            textStyle: "caption"
                            weight: Font.DemiBold
                        }
                        TextEdit {
                            objectName: "fullPathText"
                            Layout.preferredWidth: Math.min(440, implicitWidth)
                            Layout.maximumWidth: 440
                            text: section.screen.fullPath
                            textFormat: TextEdit.PlainText
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                            color: Theme.colors.primaryText
                            selectionColor: Tones.alpha(Theme.colors.accent, 0.35)
                            selectedTextColor: Theme.colors.primaryText
                            font.family: "DejaVu Sans Mono"
                            font.pixelSize: Theme.fonts.caption.pixelSize
                        }
                        SecondaryButton {
                            objectName: "copyPathButton"
                            size: "small"
                            title: qsTr("Copy path")
                            onClicked: section.screen.copyPath()
                        }
                    }
                }
            }
        }

        RowLayout {
            objectName: "scanDurationRow"
            visible: section.screen.hasScanDuration
            spacing: 4
            Accessible.role: Accessible.StaticText
            Accessible.name: section.screen.scanDurationAccessibleLabel

            SymbolIcon {
                symbolName: "clock"
                color: Theme.colors.info
                size: Theme.fonts.caption.pixelSize + 2
            }
            StyledText {
                text: qsTr("Scan Duration")
                textStyle: "caption"
                weight: Font.Medium
                color: Theme.colors.secondaryText
            }
            StyledText {
                objectName: "scanDurationText"
                text: section.screen.scanDurationText
                textStyle: "caption"
                weight: Font.Medium
            }
        }
    }
}
