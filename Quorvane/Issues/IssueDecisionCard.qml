pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Issues

// One issue: a header row that toggles the card (accent bar, category
// symbol, title with a one-line impact while collapsed, badges, chevron)
// and, while expanded, the impact, the detected evidence, the evidence
// lines, the fix, the action chips, the AI explanation, the rule and the
// feedback line. Its context menu copies it as Markdown; dragging it drops
// the same text.
Item {
    id: root

    property IssueCardModel card

    readonly property color severityColor: Tones.tone(card.severityTone)
    readonly property bool hovering: hover.hovered
    readonly property bool lit: hovering || card.expanded

    objectName: "issue-decision-card-" + card.issueId
    implicitHeight: frame.implicitHeight
    scale: hovering && !Motion.reduceMotion ? 1.004 : 1
    Behavior on scale {
        enabled: !Motion.reduceMotion
        NumberAnimation { duration: Motion.duration(160); easing.type: Easing.OutQuad }
    }

    Drag.active: drag.active
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction
    Drag.mimeData: ({ "text/plain": root.card.markdown })

    HoverHandler { id: hover }
    DragHandler {
        id: drag
        target: null
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint) => contextMenu.popup()
    }
    ThemedMenu {
        id: contextMenu
        ThemedMenuItem {
            objectName: "copyAsMarkdown"
            text: qsTr("Copy as Markdown")
            onTriggered: root.card.copyMarkdown()
        }
    }

    CardShadow {
        visible: root.lit
        cornerRadius: 12
        blurRadius: 10
        offsetY: 5
        strength: Theme.dark ? 0.26 : 0.09
    }

    Rectangle {
        id: frame
        width: root.width
        implicitHeight: row.implicitHeight
        radius: 12
        // Opaque, so the shadow under a lit card stays outside it.
        color: Qt.tint(Theme.colors.windowBackground, Tones.alpha(Theme.colors.primaryText, Tones.pick(0.06, 0.035)))
        border.width: 1
        border.color: root.lit ? Tones.alpha(root.severityColor, Tones.pick(0.34, 0.24)) : Tones.overlay(0.21, 0.126)
        Behavior on border.color {
            enabled: !Motion.reduceMotion
            ColorAnimation { duration: Motion.duration(160) }
        }

        RowLayout {
            id: row
            width: parent.width
            spacing: 0

            Rectangle {
                Layout.preferredWidth: 4
                Layout.fillHeight: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                Layout.leftMargin: 1
                radius: 2
                color: root.severityColor
                Accessible.ignored: true
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 0

                ControlButton {
                    id: header
                    objectName: "issueCardHeader"
                    // A card's header: Return opens and closes it too.
                    pressesOnReturn: true
                    focusRingRadius: 12
                    Layout.fillWidth: true
                    padding: 12
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: root.card.title
                    Accessible.description: root.card.expanded ? qsTr("Tap to collapse")
                                                               : qsTr("Tap to expand details")
                    onClicked: root.card.toggleExpanded()
                    background: Rectangle {
                        radius: 12
                        color: "transparent"
                        border.width: 0
                        border.color: Tones.alpha(Theme.colors.accent, 0.6)
                    }
                    contentItem: RowLayout {
                        spacing: 8

                        Rectangle {
                            Layout.alignment: Qt.AlignVCenter
                            implicitWidth: 24
                            implicitHeight: 24
                            radius: 12
                            color: Tones.alpha(root.severityColor, 0.15)
                            SymbolIcon {
                                anchors.centerIn: parent
                                symbolName: root.card.categorySymbol
                                color: root.severityColor
                                size: 13
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.rightMargin: 8
                            spacing: 2
                            StyledText {
                                objectName: "issueCardTitle"
                                Layout.fillWidth: true
                                text: root.card.title
                                textStyle: "subheadline"
                                weight: Font.DemiBold
                                wrapMode: Text.Wrap
                            }
                            StyledText {
                                objectName: "issueCardImpactPreview"
                                visible: !root.card.expanded
                                Layout.fillWidth: true
                                text: root.card.impact
                                textStyle: "caption"
                                color: Theme.colors.secondaryText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                        }
                        ColumnLayout {
                            Layout.alignment: Qt.AlignVCenter
                            spacing: 3
                            CapsuleBadge {
                                objectName: "severityBadge"
                                Layout.alignment: Qt.AlignRight
                                symbolName: root.card.severitySymbol
                                text: root.card.severityText
                                tint: root.severityColor
                                weight: Font.Bold
                                verticalPadding: 3
                            }
                            CapsuleBadge {
                                objectName: "confidenceBadge"
                                visible: root.card.confidence.length > 0
                                Layout.alignment: Qt.AlignRight
                                text: root.card.confidenceText
                                tint: root.card.confidence === "likely" ? Theme.colors.amberForScheme
                                                                        : Theme.colors.secondaryText
                            }
                            CapsuleBadge {
                                objectName: "fixFirstBadge"
                                visible: root.card.showsFixFirst
                                Layout.alignment: Qt.AlignRight
                                text: qsTr("Fix first")
                                tint: Theme.colors.accent
                            }
                        }
                        SymbolIcon {
                            objectName: "issueCardChevron"
                            Layout.alignment: Qt.AlignVCenter
                            symbolName: "chevron.right"
                            color: root.lit ? root.severityColor : Theme.colors.tertiaryText
                            size: Theme.fonts.caption.pixelSize + 1
                            rotation: root.card.expanded ? 90 : 0
                            scale: root.hovering && !Motion.reduceMotion ? 1.08 : 1
                            Behavior on rotation {
                                enabled: !Motion.reduceMotion
                                SnappySpring {}
                            }
                        }
                    }
                }

                ColumnLayout {
                    objectName: "issueCardBody"
                    visible: root.card.expanded
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    Layout.bottomMargin: 12
                    spacing: 8

                    LabeledSection {
                        label: qsTr("Impact")
                        body: root.card.impact
                        bodyColor: root.severityColor
                    }
                    LabeledSection {
                        objectName: "detectedEvidence"
                        visible: root.card.why.length > 0
                        label: qsTr("Detected evidence")
                        body: root.card.why
                    }
                    Rectangle {
                        objectName: "evidenceBox"
                        visible: root.card.evidenceLines.length > 0
                        Accessible.role: Accessible.StaticText
                        Accessible.name: qsTr("Evidence")
                        Accessible.description: root.card.evidenceText
                        Layout.fillWidth: true
                        implicitHeight: evidenceColumn.implicitHeight + 16
                        radius: 8
                        color: Tones.alpha(Theme.colors.secondaryText, 0.06)
                        ColumnLayout {
                            id: evidenceColumn
                            anchors.fill: parent
                            anchors.margins: 8
                            spacing: 2
                            Repeater {
                                model: root.card.evidenceLines
                                delegate: StyledText {
                                    required property string modelData
                                    Layout.fillWidth: true
                                    text: modelData
                                    textStyle: "caption2"
                                    monospaced: true
                                    color: Theme.colors.secondaryText
                                    wrapMode: Text.WrapAnywhere
                                }
                            }
                            StyledText {
                                objectName: "appleCodeLine"
                                visible: root.card.appleCodeLine.length > 0
                                Layout.fillWidth: true
                                text: root.card.appleCodeLine
                                textStyle: "caption2"
                                monospaced: true
                                weight: Font.DemiBold
                                color: Theme.colors.secondaryText
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                    Rectangle {
                        objectName: "fixBox"
                        Layout.fillWidth: true
                        implicitHeight: fixColumn.implicitHeight + 16
                        radius: 8
                        color: Tones.alpha(Theme.colors.green, Tones.pick(0.1, 0.07))
                        border.width: 1
                        border.color: Tones.alpha(Theme.colors.green, Tones.pick(0.25, 0.18))
                        Accessible.role: Accessible.StaticText
                        Accessible.name: qsTr("Fix")
                        Accessible.description: root.card.fix
                        ColumnLayout {
                            id: fixColumn
                            anchors.fill: parent
                            anchors.margins: 8
                            spacing: 4
                            StyledText {
                                text: qsTr("Fix")
                                textStyle: "caption"
                                weight: Font.DemiBold
                                color: Theme.dark ? Tones.alpha(Theme.colors.green, 0.85) : Theme.colors.successText
                            }
                            StyledText {
                                Layout.fillWidth: true
                                text: root.card.fix
                                textStyle: "subheadline"
                                weight: Font.DemiBold
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                    FlowLayout {
                        objectName: "issueActions"
                        visible: root.card.actions.count > 0
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        spacing: 8
                        Repeater {
                            model: root.card.actions
                            delegate: ColumnLayout {
                                id: action
                                required property int index
                                required property string symbol
                                required property string title
                                required property string caption
                                spacing: 2
                                ActionChipButton {
                                    objectName: "issueAction-" + action.index
                                    symbolName: action.symbol
                                    title: action.title
                                    onClicked: root.card.activateAction(action.index)
                                }
                                StyledText {
                                    visible: action.caption.length > 0
                                    Layout.leftMargin: 8
                                    text: action.caption
                                    textStyle: "caption2"
                                    color: Theme.colors.tertiaryText
                                }
                            }
                        }
                    }
                    AIExplanationSection {
                        objectName: "aiSection"
                        visible: root.card.ai.available
                        Layout.fillWidth: true
                        ai: root.card.ai
                    }
                    RowLayout {
                        objectName: "issueRuleRow"
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        spacing: 4
                        Accessible.role: Accessible.StaticText
                        Accessible.name: qsTr("Rule")
                        Accessible.description: root.card.issueId
                        StyledText {
                            text: qsTr("Rule")
                            textStyle: "caption2"
                            weight: Font.DemiBold
                            color: Theme.colors.tertiaryText
                        }
                        StyledText {
                            objectName: "issueRuleId"
                            Layout.fillWidth: true
                            text: root.card.issueId
                            textStyle: "caption2"
                            monospaced: true
                            color: Theme.colors.tertiaryText
                            elide: Text.ElideMiddle
                        }
                    }
                    StyledText {
                        objectName: "issueCardFeedback"
                        visible: opacity > 0
                        opacity: root.card.feedback.shown ? 1 : 0
                        Behavior on opacity {
                            enabled: !Motion.reduceMotion
                            NumberAnimation { duration: Motion.duration(200) }
                        }
                        text: root.card.feedback.message
                        textStyle: "caption2"
                        color: Theme.colors.successText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        Accessible.ignored: !visible
                    }
                }
            }
        }
    }
}
