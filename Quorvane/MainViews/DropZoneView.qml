import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.MainViews

// The card through which a build is handed over: a file or an .xcarchive
// folder dropped on it goes to acceptDrop (the scan view model's
// admission), a click opens the file panel, the small button scans the
// built-in sample. It never inspects files and shows no errors; it plays
// feedback for what happens on it (texts, colours, motion).
Item {
    id: zone
    objectName: "scan-drop-zone"

    // Takes the dropped URLs; true when the drop is taken.
    property var acceptDrop: function(urls) { return false }
    // Without it the sample button is not shown.
    property bool showsSample: true
    signal tapped()
    signal trySample()

    property bool isPressed: false
    property bool dragOver: false
    property real rippleScale: 0.3
    property real rippleOpacity: 0
    property bool dragPulse: false
    property real idlePulseScale: 0.88
    property real idlePulseOpacity: 0
    readonly property bool reduceMotion: Motion.reduceMotion
    readonly property color blue: Theme.colors.blue

    // Side by side when the wide arrangement fits the card's width.
    readonly property bool wide: {
        var chips = ipaMetrics.advanceWidth + xcarchiveMetrics.advanceWidth + zipMetrics.advanceWidth + 3 * 20 + 2 * 4
        var textWidth = Math.max(titleMetrics.advanceWidth, subtitleMetrics.advanceWidth, chips)
        var sample = 12 + 12 + 5 + 24 + sampleMetrics.advanceWidth
        var needed = 82 + 24 + textWidth + 24 + 16 + (showsSample ? 24 + sample : 0)
        return needed <= glass.availableWidth
    }

    implicitWidth: glass.implicitWidth
    implicitHeight: glass.implicitHeight
    scale: dragOver ? 1.012 : isPressed ? 0.99 : 1
    Behavior on scale {
        enabled: !Motion.reduceMotion
        NumberAnimation { duration: Motion.duration(zone.isPressed ? 140 : 420); easing.type: Easing.OutQuad }
    }


    // --- motion

    // On screen: shown, in a window that is neither hidden nor minimised.
    // The idle motion runs only then.
    readonly property bool onScreen: zone.visible && zone.Window.window !== null
                                     && zone.Window.visibility !== Window.Hidden
                                     && zone.Window.visibility !== Window.Minimized
    // The idle pulse's loop is running (moving or resting between pulses).
    property bool idlePulseActive: false

    function startIdlePulse() {
        if (zone.reduceMotion || zone.dragOver || zone.idlePulseActive || !zone.onScreen)
            return
        zone.idlePulseActive = true
        pulseDelay.restart()
    }
    function stopIdlePulse() {
        zone.idlePulseActive = false
        pulseDelay.stop()
        pulseRest.stop()
        idlePulse.stop()
        zone.idlePulseScale = 0.88
        zone.idlePulseOpacity = 0
    }
    function playDropRipple() {
        if (zone.reduceMotion)
            return
        stopIdlePulse()
        ripple.stop()
        zone.rippleScale = 0.3
        zone.rippleOpacity = 0.85
        ripple.start()
        restartPulse.restart()
    }
    function handleDragTargetChange(over: bool) {
        if (zone.reduceMotion)
            return
        if (!over) {
            zone.dragPulse = false
            startIdlePulse()
        } else {
            stopIdlePulse()
            zone.dragPulse = false
            pulseSoon.restart()
        }
    }
    function handleTap() {
        zone.isPressed = true
        tapDelay.createObject(zone, { zone: zone })
    }
    function endTap() {
        zone.isPressed = false
        zone.tapped()
    }

    onDragOverChanged: handleDragTargetChange(dragOver)
    onOnScreenChanged: onScreen ? startIdlePulse() : stopIdlePulse()
    Component.onCompleted: startIdlePulse()
    Component.onDestruction: stopIdlePulse()

    // The idle pulse, once every 3.5 s: the ring grows while it fades in
    // (1.4 s), fades out while large (0.8 s), then rests (1.3 s). The
    // waits are timers, not pause animations, so that nothing animates and
    // no frame is drawn while the ring rests.
    Timer {
        id: pulseDelay
        interval: 240
        onTriggered: idlePulse.start()
    }
    SequentialAnimation {
        id: idlePulse
        objectName: "idlePulse"
        PropertyAction { target: zone; property: "idlePulseScale"; value: 0.88 }
        PropertyAction { target: zone; property: "idlePulseOpacity"; value: 0 }
        ParallelAnimation {
            NumberAnimation { target: zone; property: "idlePulseScale"; to: 1.35; duration: Motion.duration(1400); easing.type: Easing.OutQuad }
            NumberAnimation {
                target: zone; property: "idlePulseOpacity"; to: Theme.dark ? 0.34 : 0.22
                duration: Motion.duration(1400); easing.type: Easing.OutQuad
            }
        }
        NumberAnimation { target: zone; property: "idlePulseOpacity"; to: 0; duration: Motion.duration(800); easing.type: Easing.InQuad }
        onFinished: {
            if (zone.idlePulseActive)
                pulseRest.start()
        }
    }
    Timer {
        id: pulseRest
        objectName: "idlePulseRest"
        interval: 1300
        onTriggered: idlePulse.start()
    }
    ParallelAnimation {
        id: ripple
        NumberAnimation { target: zone; property: "rippleScale"; to: 2.2; duration: Motion.duration(700); easing.type: Easing.OutQuad }
        NumberAnimation { target: zone; property: "rippleOpacity"; to: 0; duration: Motion.duration(700); easing.type: Easing.OutQuad }
    }
    Timer {
        id: restartPulse
        interval: 760
        onTriggered: zone.startIdlePulse()
    }
    Timer {
        id: pulseSoon
        interval: 20
        onTriggered: zone.dragPulse = true
    }
    // Each click calls tapped() 100 ms after itself (the card shows pressed
    // meanwhile); two quick clicks make two calls.
    component TapDelay: Timer {
        required property DropZoneView zone
        interval: 100
        running: true
        onTriggered: {
            zone.endTap()
            destroy()
        }
    }
    Component {
        id: tapDelay
        TapDelay {}
    }

    // --- the card

    GlassCard {
        id: glass
        anchors.fill: parent
        style: "document"

        Item {
            width: parent.width
            implicitWidth: arrangement.implicitWidth
            implicitHeight: Math.max(zone.wide ? 126 : 206, arrangement.implicitHeight)

            // A stop of the Tab key: Space or Return (or a screen reader's
            // press) opens the file panel as a click does.
            PressArea {
                objectName: "dropZoneKeys"
                anchors.margins: -glass.padding
                radius: glass.look.radius
                hoverEnabled: false
                text: qsTr("Drop zone for IPA or xcarchive files")
                Accessible.description: qsTr("Double tap to browse for a file")
                onClicked: zone.handleTap()
            }
            // The clicks, over it (a drag passing over the zone stays the
            // drop target's alone); under the arrangement, so the sample
            // button keeps its own clicks.
            MouseArea {
                objectName: "dropZoneArea"
                anchors.fill: parent
                anchors.margins: -glass.padding
                cursorShape: Qt.PointingHandCursor
                onClicked: zone.handleTap()
            }

            // Wide: illustration, texts and sample button side by side;
            // narrow: one above the other, centred.
            GridLayout {
                id: arrangement
                anchors.fill: parent
                columns: zone.wide ? 4 : 1
                columnSpacing: 24
                rowSpacing: 16

                Item {
                    visible: !zone.wide
                    Layout.fillHeight: true
                }
                Item {
                    Layout.alignment: zone.wide ? Qt.AlignVCenter : Qt.AlignHCenter
                    implicitWidth: 82
                    implicitHeight: 66
                    Accessible.ignored: true

                    Rectangle {
                        objectName: "idlePulseRing"
                        anchors.centerIn: parent
                        width: 76
                        height: 76
                        radius: 38
                        color: "transparent"
                        border.width: 1.5
                        border.color: Qt.rgba(zone.blue.r, zone.blue.g, zone.blue.b, 0.18)
                        scale: zone.idlePulseScale
                        opacity: zone.idlePulseOpacity
                    }
                    Rectangle {
                        objectName: "rippleRing"
                        anchors.centerIn: parent
                        width: 80
                        height: 80
                        radius: 40
                        color: "transparent"
                        border.width: 1.5
                        border.color: Qt.rgba(zone.blue.r, zone.blue.g, zone.blue.b, 0.3)
                        scale: zone.rippleScale
                        opacity: zone.rippleOpacity
                    }
                    // The halo and the ghosts are not built under Reduce
                    // Motion; they take the drop zone's state through
                    // bindings set from here.
                    Loader {
                        id: haloLoader
                        anchors.centerIn: parent
                        active: !zone.reduceMotion
                        sourceComponent: DragHaloRing {}
                    }
                    Binding {
                        target: haloLoader.item
                        property: "shown"
                        value: zone.dragOver
                    }
                    Loader {
                        id: ghostsLoader
                        anchors.fill: parent
                        active: !zone.reduceMotion
                        sourceComponent: GhostFiles {}
                    }
                    Binding {
                        target: ghostsLoader.item
                        property: "hidden"
                        value: zone.dragOver
                    }
                    Binding {
                        target: ghostsLoader.item
                        property: "paused"
                        value: !zone.onScreen
                    }
                    Rectangle {
                        objectName: "dropZoneBadge"
                        anchors.centerIn: parent
                        width: 54
                        height: 54
                        radius: 15
                        color: Theme.colors.adaptiveOverlay(0.045, 0.028)
                        border.width: 1
                        border.color: Theme.colors.adaptiveOverlay(0.1, 0.075)
                        scale: zone.dragOver ? 1.1 : 1
                        Behavior on scale {
                            enabled: !Motion.reduceMotion
                            NumberAnimation { duration: Motion.duration(420); easing.type: Easing.OutBack; easing.overshoot: 1.2 }
                        }
                        SymbolIcon {
                            objectName: "dropZoneBadgeSymbol"
                            anchors.centerIn: parent
                            symbolName: zone.dragOver ? "tray.and.arrow.down.fill" : "doc.badge.plus"
                            color: zone.blue
                            size: 26
                        }
                    }
                }
                ColumnLayout {
                    id: column
                    Layout.fillWidth: true
                    Layout.alignment: zone.wide ? Qt.AlignVCenter : 0
                    readonly property bool centred: !zone.wide
                    spacing: 8

                    Text {
                        objectName: "dropZoneTitle"
                        Layout.fillWidth: true
                        horizontalAlignment: column.centred ? Text.AlignHCenter : Text.AlignLeft
                        text: zone.dragOver ? qsTr("Release to scan") : qsTr("Drag & Drop IPA or xcarchive file")
                        textFormat: Text.PlainText
                        font: Theme.fonts.headline
                        color: Theme.colors.primaryText
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "dropZoneSubtitle"
                        Layout.fillWidth: true
                        horizontalAlignment: column.centred ? Text.AlignHCenter : Text.AlignLeft
                        text: zone.dragOver ? qsTr("Quorvane is ready to inspect this archive")
                                            : qsTr("or click to browse")
                        textFormat: Text.PlainText
                        font: Theme.fonts.subheadline
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                    }
                    // Placed by hand: a nested layout does not move an
                    // item whose alignment changes while its own size stays.
                    Item {
                        Layout.fillWidth: true
                        implicitWidth: chips.implicitWidth
                        implicitHeight: chips.implicitHeight
                        FileTypeChips {
                            id: chips
                            x: column.centred ? Math.round((parent.width - width) / 2) : 0
                            opacity: zone.dragOver ? 0 : 0.85
                            Behavior on opacity {
                                enabled: !Motion.reduceMotion
                                NumberAnimation { duration: Motion.duration(180); easing.type: Easing.OutQuad }
                            }
                        }
                    }
                }
                Item {
                    visible: zone.wide
                    Layout.preferredWidth: 16
                }
                AbstractButton {
                    id: sample
                    objectName: "trySampleButton"
                    Layout.alignment: zone.wide ? Qt.AlignVCenter : Qt.AlignHCenter
                    visible: zone.showsSample
                    hoverEnabled: true
                    opacity: zone.dragOver ? 0 : 1
                    Behavior on opacity {
                        enabled: !Motion.reduceMotion
                        NumberAnimation { duration: Motion.duration(180); easing.type: Easing.OutQuad }
                    }
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Try with a built-in sample IPA to see Quorvane in action")
                    onClicked: zone.trySample()
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 8
                    bottomPadding: 8
                    contentItem: RowLayout {
                        spacing: 5
                        SymbolIcon {
                            symbolName: "sparkles"
                            color: zone.blue
                            size: 12
                        }
                        Text {
                            text: qsTr("Try with sample IPA")
                            textFormat: Text.PlainText
                            font.family: Theme.fonts.footnote.family
                            font.pixelSize: Theme.fonts.footnote.pixelSize + 1
                            font.weight: Font.DemiBold
                            color: zone.blue
                        }
                    }
                    background: Rectangle {
                        radius: height / 2
                        color: sample.down ? Theme.colors.adaptiveOverlay(0.1, 0.07)
                             : sample.hovered ? Theme.colors.adaptiveOverlay(0.075, 0.05)
                                              : Theme.colors.adaptiveOverlay(0.045, 0.028)
                        border.width: 1
                        border.color: Theme.colors.adaptiveOverlay(0.1, 0.075)
                    }
                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }
                Item {
                    visible: !zone.wide
                    Layout.fillHeight: true
                }
            }
        }
    }

    // The tint while a file hovers, over the card's own fill.
    RoundedFill {
        objectName: "dropZoneDragFill"
        anchors.fill: parent
        visible: zone.dragOver
        radius: 16
        colors: [Qt.rgba(zone.blue.r, zone.blue.g, zone.blue.b, Theme.dark ? 0.055 : 0.035),
                 Qt.rgba(Theme.colors.info.r, Theme.colors.info.g, Theme.colors.info.b, Theme.dark ? 0.03 : 0.02),
                 Qt.rgba(Theme.colors.info.r, Theme.colors.info.g, Theme.colors.info.b, 0)]
        z: -1
    }
    // The blue shadow of a hovering file: soft rings fading outwards, 4 down.
    Item {
        objectName: "dropZoneDragShadow"
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        visible: zone.dragOver
        z: -2
        Repeater {
            model: 6
            RoundedOutline {
                required property int index
                anchors.fill: parent
                anchors.margins: -(index + 1) * 2
                radius: 16 + (index + 1) * 2
                lineWidth: 2
                color: Qt.rgba(Theme.colors.blue.r, Theme.colors.blue.g, Theme.colors.blue.b,
                               (Theme.dark ? 0.24 : 0.13) * 0.45 * (1 - index / 6))
            }
        }
    }

    RoundedOutline {
        objectName: "dropZoneBorder"
        anchors.fill: parent
        radius: 16
        lineWidth: zone.dragOver ? 1.25 : 1
        color: Theme.colors.adaptiveOverlay(0.1, 0.075)
        hasGradient: zone.dragOver
        gradientStart: Qt.rgba(zone.blue.r, zone.blue.g, zone.blue.b, 0.85)
        gradientMiddle: Qt.rgba(Theme.colors.info.r, Theme.colors.info.g, Theme.colors.info.b, 0.26)
        gradientEnd: Qt.rgba(zone.blue.r, zone.blue.g, zone.blue.b, 0.38)
    }

    // A bright stretch of the edge that runs once around the card when a
    // file arrives.
    BorderSweep {
        id: borderSweep
        objectName: "dropZoneSweep"
        anchors.fill: parent
        anchors.margins: 1
        visible: zone.dragOver && !zone.reduceMotion
        radius: 15
        start: 0.04 + (zone.dragPulse ? travel : 0)
        color: Theme.dark ? Qt.rgba(0.55, 0.78, 1.0, 0.7) : Qt.rgba(0.2, 0.55, 1.0, 0.55)
        property real travel: 0
        Behavior on travel {
            enabled: !Motion.reduceMotion
            NumberAnimation { duration: Motion.duration(1200) }
        }
    }
    Binding {
        target: borderSweep
        property: "travel"
        value: zone.dragPulse ? 1 : 0
    }

    // --- input

    DropArea {
        objectName: "dropZoneTarget"
        anchors.fill: parent
        // Only file locations are taken.
        onEntered: drag => {
            const fileDrop = drag.hasUrls && drag.urls.length > 0 && String(drag.urls[0]).startsWith("file:")
            drag.accepted = fileDrop
            zone.dragOver = fileDrop
        }
        onExited: zone.dragOver = false
        onDropped: drop => {
            zone.dragOver = false
            if (!zone.acceptDrop(drop.urls)) {
                drop.accepted = false
                return
            }
            drop.acceptProposedAction()
            zone.playDropRipple()
        }
    }




    // Sizes for the choice of arrangement.
    TextMetrics {
        id: titleMetrics
        font: Theme.fonts.headline
        text: qsTr("Drag & Drop IPA or xcarchive file")
    }
    TextMetrics {
        id: subtitleMetrics
        font: Theme.fonts.subheadline
        text: qsTr("or click to browse")
    }
    TextMetrics {
        id: sampleMetrics
        font.family: Theme.fonts.footnote.family
        font.pixelSize: Theme.fonts.footnote.pixelSize + 1
        font.weight: Font.DemiBold
        text: qsTr("Try with sample IPA")
    }
    TextMetrics {
        id: ipaMetrics
        font.family: MainViews.monospaceFamily
        font.pixelSize: Theme.fonts.caption2.pixelSize
        text: ".ipa"
    }
    TextMetrics {
        id: xcarchiveMetrics
        font.family: MainViews.monospaceFamily
        font.pixelSize: Theme.fonts.caption2.pixelSize
        text: ".xcarchive"
    }
    TextMetrics {
        id: zipMetrics
        font.family: MainViews.monospaceFamily
        font.pixelSize: Theme.fonts.caption2.pixelSize
        text: ".zip"
    }

    component FileTypeChips: Row {
        spacing: 4
        Repeater {
            model: [".ipa", ".xcarchive", ".zip"]
            Rectangle {
                id: chip
                required property string modelData
                implicitWidth: chipText.implicitWidth + 20
                implicitHeight: chipText.implicitHeight + 8
                radius: height / 2
                color: Qt.rgba(Theme.colors.secondaryText.r, Theme.colors.secondaryText.g,
                               Theme.colors.secondaryText.b, 0.08)
                border.width: 0.5
                border.color: Qt.rgba(Theme.colors.secondaryText.r, Theme.colors.secondaryText.g,
                                      Theme.colors.secondaryText.b, 0.12)
                Text {
                    id: chipText
                    anchors.centerIn: parent
                    text: chip.modelData
                    textFormat: Text.PlainText
                    font.family: MainViews.monospaceFamily
                    font.pixelSize: Theme.fonts.caption2.pixelSize
                    font.weight: Font.Medium
                    color: Theme.colors.legible(Theme.colors.secondaryText, chip.color)
                }
            }
        }
    }

    // The two ghost files above the badge, each on its own cycle.
    component GhostFiles: Item {
        id: ghosts
        // The drop zone's dragOver.
        property bool hidden: false
        // The drop zone is off screen.
        property bool paused: false
        GhostFile {
            offsetY: -30
            tilt: -8
            glyphSize: 11
            delay: 0.4
            hidden: ghosts.hidden
            paused: ghosts.paused
        }
        GhostFile {
            offsetY: -22
            tilt: 6
            glyphSize: 9
            delay: 1.7
            hidden: ghosts.hidden
            paused: ghosts.paused
        }
    }
}
