pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Issues

// The embedded frameworks as chips with their versions, folded from 25 on,
// and "Copy list" (name, tab, version per line).
GlassCard {
    id: card

    property PrivacyViewsModel model

    objectName: "frameworks-section"
    style: "document"

    ColumnLayout {
        width: parent.width
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SectionHeaderButton {
                objectName: "frameworksHeader"
                Layout.fillWidth: true
                symbolName: "square.stack.3d.up.fill"
                title: qsTr("Frameworks")
                count: card.model.frameworkCount
                chevronSymbol: card.model.frameworksExpanded ? "chevron.up" : "chevron.down"
                Accessible.name: qsTr("Frameworks") + ", " + card.model.frameworkCount + " " + qsTr("Count")
                onClicked: card.model.frameworksExpanded = !card.model.frameworksExpanded
            }
            ControlButton {
                id: copyButton
                objectName: "copyFrameworkList"
                visible: card.model.frameworkCount > 0
                padding: 8
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Copy list")
                PlainToolTip {
                    shown: copyButton.hovered
                    text: qsTr("Copy frameworks and versions to clipboard")
                }
                onClicked: card.model.copyFrameworkList()
                contentItem: RowLayout {
                    spacing: 4
                    SymbolIcon {
                        symbolName: "doc.on.doc"
                        color: Theme.colors.primaryText
                        size: Theme.fonts.caption.pixelSize + 1
                    }
                    StyledText {
                        text: qsTr("Copy list")
                        textStyle: "caption"
                    }
                }
                background: Rectangle {
                    radius: height / 2
                    color: copyButton.hovered ? Tones.alpha(Theme.colors.primaryText, Tones.pick(0.1, 0.07))
                                              : Theme.materialFill(Theme.scheme, "ultraThin")
                    border.width: 1
                    border.color: Tones.overlay(0.18, 0.126)
                }
            }
        }

        FlowLayout {
            objectName: "frameworkChips"
            visible: card.model.showsFrameworkChips
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: card.model.frameworks
                delegate: RowLayout {
                    id: item
                    required property string name
                    required property string version
                    required property bool hasVersion
                    spacing: 4
                    Chip {
                        text: item.name
                        size: "medium"
                    }
                    Rectangle {
                        implicitWidth: versionText.implicitWidth + 8
                        implicitHeight: versionText.implicitHeight + 4
                        radius: height / 2
                        color: Tones.alpha(Theme.colors.secondaryText, item.hasVersion ? 0.1 : 0.05)
                        StyledText {
                            id: versionText
                            anchors.centerIn: parent
                            text: item.hasVersion ? "v" + item.version
                                                            : "(" + qsTr("N/A") + ")"
                            textStyle: "caption2"
                            color: item.hasVersion ? Theme.colors.secondaryText
                                                             : Theme.colors.tertiaryText
                        }
                    }
                }
            }
        }
    }
}
