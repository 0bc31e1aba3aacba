pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Results

// "App size & platform": the executable's and the bundle's sizes, the
// declared device families and the permission keys of the Info.plist.
GlassCard {
    id: card
    objectName: "appSizeAndPlatform"

    required property ResultsScreenModel screen
    readonly property sizeAndPlatformValues facts: screen.sizeAndPlatform

    style: "document"

    ColumnLayout {
        width: parent.width
        spacing: 8

        RowLayout {
            spacing: 8
            SymbolIcon {
                symbolName: "internaldrive"
                color: Theme.colors.info
                size: Theme.fonts.headline.pixelSize + 4
            }
            StyledText {
                text: qsTr("App size & platform")
                textStyle: "headline"
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12

            Repeater {
                model: card.screen.sizeAndPlatformFacts
                delegate: ColumnLayout {
                    id: fact
                    required property string label
                    required property string value
                    Layout.fillWidth: true
                    spacing: 4
                    StyledText {
                        text: fact.label
                        textStyle: "caption"
                        color: Theme.colors.secondaryText
                    }
                    StyledText {
                        objectName: "factValue"
                        Layout.fillWidth: true
                        text: fact.value
                        textStyle: "subheadline"
                        wrapMode: Text.Wrap
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                StyledText {
                    text: qsTr("Permissions (usage descriptions)")
                    textStyle: "caption"
                    color: Theme.colors.secondaryText
                }
                FlowLayout {
                    objectName: "permissionChips"
                    Layout.fillWidth: true
                    visible: card.facts.permissions.length > 0
                    spacing: 8
                    Repeater {
                        model: card.facts.permissions
                        delegate: Rectangle {
                            id: chip
                            required property string modelData
                            implicitWidth: Math.min(chipText.implicitWidth + 16, card.availableWidth)
                            implicitHeight: chipText.implicitHeight + 8
                            radius: height / 2
                            color: Tones.alpha(Theme.colors.primaryText, Theme.dark ? 0.14 : 0.07)
                            border.width: 1
                            border.color: Tones.overlay(0.18, 0.126)
                            StyledText {
                                id: chipText
                                anchors.centerIn: parent
                                width: Math.min(implicitWidth, chip.width - 16)
                                text: chip.modelData
                                textStyle: "caption"
                                weight: Font.Medium
                                elide: Text.ElideMiddle
                            }
                        }
                    }
                }
                StyledText {
                    objectName: "noPermissions"
                    visible: card.facts.permissions.length === 0
                    text: qsTr("(none declared)")
                    textStyle: "subheadline"
                }
            }
        }
    }
}
