import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Results

// The verdict hero: the decision with its call to action, the subline, the
// strict-score sentence, the three counts, and the readiness ring with the
// score and the change since the last scan. It plays its entrance when it
// appears and again when the verdict changes (at once under Reduce Motion).
GlassCard {
    id: hero
    objectName: "submission-verdict-view"

    // The hero values of ResultsScreenModel.
    required property heroValues values
    readonly property string identity: values.identity
    readonly property real targetScore: values.score
    readonly property real targetFraction: values.ringFraction
    readonly property color textColor: Tones.tone(values.textTone)
    readonly property color accentColor: Tones.tone(values.accentTone)
    readonly property real ringSize: 168
    readonly property real ringLineWidth: 12
    // Side by side while the text column keeps a readable width.
    readonly property bool sideBySide: availableWidth >= 320 + 24 + ringColumn.implicitWidth

    property real animatedScore: 0
    property real ringProgress: 0
    property bool hasAppeared: false

    style: "liquid"
    cornerRadius: 24
    material: "ultraThin"
    emphasized: false
    contentPadding: 32
    // The glow shares the content with the columns, so the card takes its
    // size from the columns alone (a pane of several children has none).
    implicitHeight: columns.implicitHeight + topPadding + bottomPadding

    function runEntrance(reset: bool) {
        entrance.stop()
        if (reset) {
            hero.animatedScore = 0
            hero.ringProgress = 0
            hero.hasAppeared = false
        }
        if (Motion.reduceMotion) {
            hero.hasAppeared = true
            hero.animatedScore = hero.targetScore
            hero.ringProgress = hero.targetFraction
            return
        }
        entrance.start()
    }
    Component.onCompleted: runEntrance(false)
    onIdentityChanged: runEntrance(true)

    ParallelAnimation {
        id: entrance
        SequentialAnimation {
            PauseAnimation { duration: 50 }
            PropertyAction { target: hero; property: "hasAppeared"; value: true }
        }
        SequentialAnimation {
            PauseAnimation { duration: 100 }
            NumberAnimation { target: hero; property: "animatedScore"; to: hero.targetScore; duration: Motion.duration(1100); easing.type: Easing.OutCubic }
        }
        SequentialAnimation {
            PauseAnimation { duration: 150 }
            NumberAnimation {
                target: hero; property: "ringProgress"; to: hero.targetFraction; duration: Motion.duration(1000)
                easing.type: Easing.OutBack; easing.overshoot: 0.6
            }
        }
    }

    // The glow spans the card, under its content.
    HeroGlow {
        objectName: "heroGlow"
        x: -hero.leftPadding
        y: -hero.topPadding
        width: hero.width
        height: hero.height
        radius: 24
        count: hero.values.glowCount
        first: hero.values.glowFirst
        second: hero.values.glowSecond
        third: hero.values.glowThird
        opacity: hero.hasAppeared ? 1 : 0
        Behavior on opacity {
            enabled: !Motion.reduceMotion
            NumberAnimation { duration: Motion.duration(900); easing.type: Easing.OutCubic }
        }
    }

    // Two columns while the text keeps a readable width, else the ring under
    // the text. Plain positioning: a wrapped line changes a text's height
    // after its width is known, which a Column follows at once.
    Item {
        id: columns
        width: parent.width
        implicitHeight: hero.sideBySide
            ? Math.max(textColumn.height, ringColumn.implicitHeight + 8 + 12)
            : textColumn.height + 24 + 8 + ringColumn.implicitHeight + 12

        // The text column.
        Column {
            id: textColumn
            objectName: "verdictTextColumn"
            width: hero.sideBySide ? columns.width - 24 - ringColumn.implicitWidth : columns.width
            spacing: 16

            RowLayout {
                objectName: "verdictHeader"
                width: parent.width
                spacing: 8
                Accessible.role: Accessible.Heading
                Accessible.name: hero.values.headerAccessibilityLabel

                SymbolIcon {
                    objectName: "verdictSymbol"
                    Layout.alignment: Qt.AlignVCenter
                    symbolName: hero.values.headlineSymbol
                    color: hero.textColor
                    size: Theme.fonts.title2.pixelSize + 6
                }
                StyledText {
                    objectName: "verdictHeadline"
                    Layout.fillWidth: true
                    text: hero.values.headline
                    color: hero.textColor
                    font.pixelSize: 32
                    font.weight: Font.Black
                    font.letterSpacing: 0.4
                    wrapMode: Text.Wrap
                }
            }

            // The call to action.
            Rectangle {
                objectName: "verdictPill"
                width: Math.min(pillRow.implicitWidth + 16, parent.width)
                height: pillRow.implicitHeight + 8
                radius: height / 2
                color: Tones.alpha(hero.accentColor, Theme.dark ? 0.15 : 0.10)
                border.width: 1
                border.color: Tones.alpha(hero.accentColor, Theme.dark ? 0.30 : 0.20)
                Accessible.role: Accessible.StaticText
                Accessible.name: hero.values.pillText

                RowLayout {
                    id: pillRow
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 16)
                    spacing: 4
                    SymbolIcon {
                        symbolName: hero.values.pillSymbol
                        color: hero.textColor
                        size: Theme.fonts.caption.pixelSize + 3
                    }
                    StyledText {
                        objectName: "verdictPillText"
                        Layout.fillWidth: true
                        text: hero.values.pillText
                        textStyle: "caption"
                        weight: Font.DemiBold
                        color: hero.textColor
                        elide: Text.ElideRight
                    }
                }
            }

            StyledText {
                objectName: "verdictSubline"
                width: parent.width
                text: hero.values.subline
                textStyle: "subheadline"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            StyledText {
                objectName: "verdictScoreExplanation"
                width: parent.width
                text: hero.values.scoreExplanation
                textStyle: "caption"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }

            FlowLayout {
                objectName: "verdictBadges"
                width: parent.width
                spacing: 12
                SubmissionVerdictBadge {
                    objectName: "criticalBadge"
                    count: hero.values.criticalCount
                    label: hero.values.criticalLabel
                    tint: Theme.colors.red
                    symbolName: "xmark.octagon.fill"
                }
                SubmissionVerdictBadge {
                    objectName: "warningBadge"
                    count: hero.values.warningCount
                    label: hero.values.warningLabel
                    tint: Theme.colors.amberForScheme
                    symbolName: "exclamationmark.triangle.fill"
                }
                SubmissionVerdictBadge {
                    objectName: "infoBadge"
                    count: hero.values.infoCount
                    label: hero.values.infoLabel
                    tint: Theme.colors.info
                    symbolName: "info.circle.fill"
                }
            }
        }

        // The ring column.
        ColumnLayout {
            id: ringColumn
            objectName: "verdictRingColumn"
            x: hero.sideBySide ? columns.width - width : (columns.width - width) / 2
            y: hero.sideBySide ? 8 : textColumn.height + 24 + 8
            width: implicitWidth
            height: implicitHeight
            spacing: 12
            Accessible.role: Accessible.StaticText
            Accessible.name: hero.values.ringAccessibilityLabel

            Item {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: hero.ringSize + 24
                implicitHeight: hero.ringSize + 24

                VerdictRing {
                    objectName: "verdictRing"
                    anchors.centerIn: parent
                    width: hero.ringSize
                    height: hero.ringSize
                    lineWidth: hero.ringLineWidth
                    progress: hero.ringProgress
                    trackColor: Tones.overlay(0.08, 0.06)
                    arcColor: hero.accentColor
                }
                RowLayout {
                    anchors.centerIn: parent
                    spacing: 4
                    StyledText {
                        objectName: "verdictScore"
                        Layout.alignment: Qt.AlignBaseline
                        text: String(Math.trunc(hero.animatedScore))
                        font.pixelSize: 54
                        font.weight: Font.Bold
                    }
                    StyledText {
                        Layout.alignment: Qt.AlignBaseline
                        text: "/ 100"
                        textStyle: "callout"
                        weight: Font.DemiBold
                        color: Theme.colors.secondaryText
                    }
                }
            }

            // The change since the last scan.
            Rectangle {
                id: deltaChip
                objectName: "verdictDeltaChip"
                readonly property bool present: hero.values.hasDelta
                readonly property color textColor: Tones.tone(hero.values.deltaTextTone)
                Layout.alignment: Qt.AlignHCenter
                visible: present || scale < 1 && opacity > 0
                implicitWidth: deltaRow.implicitWidth + 16
                implicitHeight: deltaRow.implicitHeight + 6
                radius: height / 2
                color: Tones.alpha(Tones.tone(hero.values.deltaFillTone), 0.12)
                opacity: present ? 1 : 0
                scale: present ? 1 : 0.85
                Behavior on opacity {
                    enabled: !Motion.reduceMotion
                    NumberAnimation { duration: Motion.duration(200) }
                }
                Behavior on scale {
                    enabled: !Motion.reduceMotion
                    NumberAnimation { duration: Motion.duration(200); easing.type: Easing.OutCubic }
                }

                RowLayout {
                    id: deltaRow
                    anchors.centerIn: parent
                    spacing: 3
                    SymbolIcon {
                        symbolName: hero.values.deltaSymbol
                        color: deltaChip.textColor
                        size: Theme.fonts.caption2.pixelSize + 2
                    }
                    StyledText {
                        objectName: "verdictDeltaText"
                        text: hero.values.deltaText
                        textStyle: "caption2"
                        weight: Font.DemiBold
                        color: deltaChip.textColor
                    }
                }
            }
        }
    }
}
