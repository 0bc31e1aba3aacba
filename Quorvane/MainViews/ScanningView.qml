pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.MainViews

// The card shown while a scan runs: the progress ring, the percentage and
// phase, the six-phase tracker, the telemetry strip and clock, the
// collapsible activity log and "Cancel". It reads the window's progress,
// log and start time and leaves only through cancel(). Before the first
// report it shows a simulated percentage that climbs to 95.
GlassCard {
    id: card
    objectName: "scan-progress-card"

    // null, or { percent, step }.
    property var progress: null
    // Lines { id, step, percent, elapsedSeconds, elapsedLabel }, oldest first.
    property var scanLog: []
    // A Date, or null / an invalid date without a start.
    property var scanStartTime: null
    signal cancel()

    // Reduce Motion as it was when the card came on screen (the simulation
    // and the ambient motion read it once).
    property bool reduceMotionAtAppear: Motion.reduceMotion
    property int simulatedPercent: 0
    property bool logExpanded: false
    property var now: new Date()

    readonly property int displayPercent: MainViews.displayPercent(progress, simulatedPercent)
    readonly property scanPhaseValues phase: MainViews.currentPhase(progress, scanLog)
    readonly property bool hasStart: scanStartTime !== null && scanStartTime !== undefined
                                     && !isNaN(scanStartTime.getTime())
    readonly property int logCount: logRows.count

    style: "liquid"
    cornerRadius: 24
    material: "ultraThin"
    emphasized: false
    contentPadding: 32

    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Scanning...")
    Accessible.description: MainViews.scanningAccessibilityValue(progress, simulatedPercent)

    ScanLogRows {
        id: logRows
        source: card.scanLog
    }

    Component.onCompleted: {
        card.reduceMotionAtAppear = Motion.reduceMotion
        card.simulatedPercent = MainViews.initialSimulatedPercent(card.reduceMotionAtAppear)
    }

    Timer {
        objectName: "simulatedProgressTimer"
        interval: MainViews.simulatedProgressInterval()
        repeat: true
        running: !card.reduceMotionAtAppear && card.visible
        onTriggered: card.simulatedPercent = MainViews.advanceSimulatedProgress(card.simulatedPercent)
    }
    Timer {
        interval: 1000
        repeat: true
        running: card.hasStart && card.visible
        triggeredOnStart: true
        onTriggered: card.now = new Date()
    }

    ColumnLayout {
        id: body
        width: parent.width
        spacing: 24

        ScanProgressHero {
            Layout.alignment: Qt.AlignHCenter
            percent: card.displayPercent
            reduceMotion: card.reduceMotionAtAppear || Motion.reduceMotion
        }

        ColumnLayout {
            Layout.fillWidth: true
            // The tracker and the strip stop at 520: the block stays centred.
            Layout.alignment: Qt.AlignHCenter
            spacing: 8

            Text {
                objectName: "scanPercent"
                Layout.alignment: Qt.AlignHCenter
                text: card.displayPercent + "%"
                textFormat: Text.PlainText
                font.family: Theme.fonts.title2.family
                font.pixelSize: Theme.fonts.title2.pixelSize
                font.weight: Font.DemiBold
                color: Theme.colors.primaryText
            }

            Row {
                objectName: "scanPhaseLine"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: 340
                visible: card.phase.shown
                spacing: 4
                Accessible.role: Accessible.StaticText
                Accessible.name: phaseTitle.text

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbolName: card.phase.symbol
                    color: Theme.colors.accent
                    size: 12
                }
                Text {
                    id: phaseTitle
                    objectName: "scanPhaseTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, 320)
                    text: card.phase.title
                    textFormat: Text.PlainText
                    font.family: Theme.fonts.caption.family
                    font.pixelSize: Theme.fonts.caption.pixelSize
                    font.weight: Font.DemiBold
                    color: Theme.colors.primaryText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            // Lined up with the telemetry strip under it.
            ScanPhaseTracker {
                Layout.fillWidth: true
                Layout.maximumWidth: 520
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 4
                percent: card.displayPercent
            }

            // The three tiles share a row while their words fit whole, and
            // stand one under the other when they would be cut.
            GridLayout {
                id: telemetry
                objectName: "scanTelemetry"
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: true
                Layout.maximumWidth: 520
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.topMargin: 4
                visible: card.phase.shown
                // Its width as the card gives it (at most 520, less its
                // margins), which the strip's own layout never changes, so
                // the card settles in one pass.
                readonly property real room: Math.min(520, body.width - 24)
                columns: phaseTile.implicitWidth + eventsTile.implicitWidth + engineTile.implicitWidth
                         + 2 * columnSpacing <= room ? 3 : 1
                columnSpacing: 8
                rowSpacing: 6

                TelemetryTile {
                    id: phaseTile
                    objectName: "telemetryPhase"
                    Layout.fillWidth: true
                    // The phase title is words: it gets the larger share.
                    Layout.preferredWidth: 1.5
                    Layout.alignment: Qt.AlignTop
                    symbolName: card.phase.symbol
                    title: qsTr("Phase")
                    value: card.phase.title
                }
                TelemetryTile {
                    id: eventsTile
                    objectName: "telemetryEvents"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    symbolName: "list.bullet.rectangle"
                    title: qsTr("Events")
                    value: String(card.logCount)
                }
                TelemetryTile {
                    id: engineTile
                    objectName: "telemetryEngine"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    symbolName: "waveform.path.ecg"
                    title: qsTr("Engine")
                    value: MainViews.engineStep(card.progress, card.scanLog)
                }
            }

            RowLayout {
                objectName: "scanElapsed"
                Layout.alignment: Qt.AlignHCenter
                visible: card.hasStart
                spacing: 4
                SymbolIcon {
                    symbolName: "clock"
                    color: Theme.colors.tertiaryText
                    size: 11
                }
                Text {
                    objectName: "scanElapsedText"
                    text: card.hasStart ? MainViews.elapsedText(card.scanStartTime, card.now) : ""
                    textFormat: Text.PlainText
                    font.family: MainViews.monospaceFamily
                    font.pixelSize: Theme.fonts.caption.pixelSize
                    color: Theme.colors.tertiaryText
                }
            }
        }

        ColumnLayout {
            objectName: "scanActivityLog"
            Layout.fillWidth: true
            Layout.topMargin: 4
            visible: card.logCount > 0
            spacing: 0

            ControlButton {
                id: logToggle
                implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
                implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
                objectName: "scanLogToggle"
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: logToggleText.text
                onClicked: card.logExpanded = !card.logExpanded
                contentItem: RowLayout { // qmllint disable deferred-property-id
                    spacing: 4
                    SymbolIcon {
                        symbolName: card.logExpanded ? "chevron.down" : "chevron.right"
                        color: logToggle.hovered ? Theme.colors.primaryText : Theme.colors.secondaryText
                        size: 10
                    }
                    Text {
                        id: logToggleText
                        text: Texts.format(qsTr("Activity log (%lld)"), [card.logCount])
                        textFormat: Text.PlainText
                        font: Theme.fonts.caption2
                        color: logToggle.hovered ? Theme.colors.primaryText : Theme.colors.secondaryText
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
                background: null
            }

            Rectangle {
                id: logBox
                objectName: "scanLogBox"
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                Layout.topMargin: 4
                // At most 100 high, and whole lines only: the newest line at the
                // bottom, none cut at the top.
                readonly property real lineStep: Math.ceil(logMetrics.height) + 2
                Layout.preferredHeight: Math.min(Math.floor((100 - 8 + 2) / lineStep) * lineStep - 2,
                                                 logList.contentHeight) + 8
                visible: card.logExpanded
                radius: 8
                color: Qt.rgba(Theme.colors.primaryText.r, Theme.colors.primaryText.g, Theme.colors.primaryText.b,
                               Theme.dark ? 0.045 : 0.025)
                border.width: 1
                border.color: Theme.colors.adaptiveOverlay(0.12, 0.084)

                FontMetrics {
                    id: logMetrics
                    font.family: MainViews.monospaceFamily
                    font.pixelSize: Theme.fonts.caption2.pixelSize
                }
                ListView {
                    id: logList
                    objectName: "scanLogList"
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    anchors.topMargin: 4
                    anchors.bottomMargin: 4
                    clip: true
                    spacing: 2
                    model: card.logExpanded ? logRows : null
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {
                        policy: logList.contentHeight > logList.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    }
                    // The newest lines stay in view.
                    onCountChanged: toEnd.restart()
                    Component.onCompleted: positionViewAtEnd()
                    Timer {
                        id: toEnd
                        interval: 0
                        onTriggered: logList.positionViewAtEnd()
                    }

                    delegate: RowLayout {
                        id: logRow
                        required property string elapsedLabel
                        required property string percentText
                        required property string phaseTitle
                        width: ListView.view ? ListView.view.width - 10 : 0
                        height: Math.ceil(logMetrics.height)
                        spacing: 8

                        Text {
                            Layout.preferredWidth: 44
                            horizontalAlignment: Text.AlignRight
                            text: logRow.elapsedLabel
                            textFormat: Text.PlainText
                            font.family: MainViews.monospaceFamily
                            font.pixelSize: Theme.fonts.caption2.pixelSize
                            color: Theme.colors.tertiaryText
                            Accessible.name: qsTr("Elapsed time")
                        }
                        Text {
                            Layout.preferredWidth: 36
                            text: logRow.percentText
                            textFormat: Text.PlainText
                            font.family: MainViews.monospaceFamily
                            font.pixelSize: Theme.fonts.caption2.pixelSize
                            color: Theme.colors.legible(Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g,
                                                                Theme.colors.accent.b, 0.7), logBox.color)
                            Accessible.name: qsTr("Progress")
                        }
                        Text {
                            Layout.fillWidth: true
                            text: logRow.phaseTitle
                            textFormat: Text.PlainText
                            font.family: MainViews.monospaceFamily
                            font.pixelSize: Theme.fonts.caption2.pixelSize
                            color: Qt.rgba(Theme.colors.primaryText.r, Theme.colors.primaryText.g,
                                           Theme.colors.primaryText.b, Theme.colors.primaryText.a * 0.8)
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }
                }
            }
        }

        ControlButton {
            id: cancelButton
            implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
            implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
            objectName: "scan-cancel-button"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Cancel")
            onClicked: card.cancel()
            contentItem: Text {
                text: qsTr("Cancel")
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                font: Theme.fonts.body
                color: cancelButton.hovered ? Theme.colors.primaryText : Theme.colors.secondaryText
            }
            background: Rectangle {
                implicitWidth: 72
                implicitHeight: 26
                radius: 6
                color: cancelButton.down ? Theme.colors.adaptiveOverlay(0.12, 0.08)
                     : cancelButton.hovered ? Theme.colors.adaptiveOverlay(0.07, 0.045) : "transparent"
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }
    }

    // Escape cancels the scan while the card is on screen.
    Shortcut {
        sequence: "Esc"
        enabled: card.visible
        onActivated: cancelButton.clicked()
    }
}
