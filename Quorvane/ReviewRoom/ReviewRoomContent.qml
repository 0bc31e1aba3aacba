pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.ReviewRoom

// The review room: header with the verdict and the context chip, the
// recommended action, the import status, the workspace tabs and the
// selected tab (gates and gate detail, fixes, or the submission pack).
ColumnLayout {
    id: panel

    required property ReviewRoomModel model
    // The window's commands, for the Fixes tab's issue search.
    property CommandReceiver commands: null
    readonly property bool narrow: width < 640
    // The widths the room's rows are decided from: taken from the room's
    // own width, which its card gives it before the room lays out its rows
    // (never from a row's width, which the room's layout sets while it
    // runs: a row count or a size limit that follows it asks the layout to
    // run again from inside its own run, a polish loop).
    readonly property real actionRoom: Math.max(0, width - 2 * 16)

    objectName: "reviewRoomPanel"
    spacing: 24
    visible: panel.model.hasResult

    // Search Issues (the toolbar's item, Ctrl+F) from another tab: the Fixes
    // tab opens and its list focuses its filter (on the Fixes tab the list
    // takes the command itself).
    Connections {
        target: panel.commands
        function onSearchIssues() {
            if (panel.model.selectedTab !== "fixes") {
                panel.model.selectTab("fixes")
                focusSearchLater.start()
            }
        }
    }
    // Once the Fixes tab shows its list.
    Timer {
        id: focusSearchLater
        interval: 0
        onTriggered: panel.model.issueList.focusSearch()
    }

    // 1. The header.
    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        Rectangle {
            objectName: "reviewRoomBadge"
            Layout.alignment: Qt.AlignTop
            implicitWidth: 52
            implicitHeight: 52
            radius: 16
            color: Tones.alpha(Tones.tone(panel.model.decision.tint), Tones.pick(0.18, 0.1))
            Accessible.ignored: true
            SymbolIcon {
                anchors.centerIn: parent
                symbolName: "checklist"
                color: Tones.tone(panel.model.decision.tint)
                size: 24
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Text {
                    id: roomTitle
                    text: qsTr("Review Room")
                    textFormat: Text.PlainText
                    font: Theme.fonts.titleBold
                    color: Theme.colors.primaryText
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Row {
                    spacing: 8
                    topPadding: Math.max(0, (roomTitle.height - chip.height) / 2)
                    RoomPill {
                        objectName: "reviewRoomVerdictPill"
                        text: panel.model.decision.word
                        tint: panel.model.decision.tint
                    }
                    RoomPill {
                        text: qsTr("Offline engine")
                        tint: "info"
                    }
                    RoomPill {
                        id: chip
                        objectName: "reviewRoomContextChip"
                        text: panel.model.chip.text
                        tint: panel.model.chip.tint
                        symbolName: panel.model.chip.symbol
                        PressArea {
                            objectName: "reviewRoomContextChipButton"
                            text: qsTr("Add context")
                            help: qsTr("Add context")
                            radius: chip.height / 2
                            onClicked: panel.model.openLab()
                        }
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("App Review, replayed locally before Apple.")
                textFormat: Text.PlainText
                font: Theme.fonts.subheadline
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "reviewRoomExecutiveSummary"
                Layout.fillWidth: true
                text: panel.model.executiveSummary
                textFormat: Text.PlainText
                font.family: Theme.fonts.caption.family
                font.pixelSize: Theme.fonts.caption.pixelSize
                font.weight: Font.DemiBold
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
    }

    // 2. The recommended action.
    Rectangle {
        objectName: "reviewRoomRecommendedAction"
        Layout.fillWidth: true
        implicitHeight: actionLayout.implicitHeight + 32
        radius: 16
        color: Tones.alpha(Tones.tone(panel.model.action.tint), Tones.pick(0.13, 0.07))
        border.width: 1
        border.color: Tones.alpha(Tones.tone(panel.model.action.tint), Tones.pick(0.32, 0.18))

        GridLayout {
            id: actionLayout
            anchors.fill: parent
            anchors.margins: 16
            columns: panel.narrow ? 1 : 2
            columnSpacing: 16
            rowSpacing: 12
            RowLayout {
                Layout.fillWidth: true
                spacing: panel.narrow ? 8 : 16
                RoundIcon {
                    Layout.alignment: Qt.AlignTop
                    symbolName: panel.model.action.symbol
                    tint: panel.model.action.tint
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        text: qsTr("Recommended action")
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.caption.family
                        font.pixelSize: Theme.fonts.caption.pixelSize
                        font.weight: Font.DemiBold
                        color: Theme.colors.secondaryText
                    }
                    Text {
                        objectName: "recommendedActionTitle"
                        Layout.fillWidth: true
                        text: panel.model.action.title
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.title3.family
                        font.pixelSize: Theme.fonts.title3.pixelSize
                        font.weight: Font.Bold
                        color: Theme.colors.primaryText
                        wrapMode: Text.Wrap
                    }
                    TextEdit {
                        Layout.fillWidth: true
                        text: panel.model.action.detail
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        font: Theme.fonts.subheadline
                        color: Theme.colors.secondaryText
                        wrapMode: TextEdit.Wrap
                    }
                }
            }
            PrimaryButton {
                id: recommendedButton
                objectName: "recommendedActionButton"
                Layout.preferredWidth: Math.max(210, implicitWidth)
                // Its whole title, however long the language makes it; the
                // text beside it wraps instead (the grid would otherwise
                // squeeze the button under its own content).
                Layout.minimumWidth: Math.min(implicitWidth, panel.actionRoom)
                Layout.maximumWidth: panel.actionRoom
                Layout.alignment: panel.narrow ? Qt.AlignLeft : Qt.AlignRight + Qt.AlignVCenter
                size: "large"
                title: panel.model.action.title
                symbolName: panel.model.action.symbol
                Accessible.name: title
                onClicked: panel.model.performRecommendedAction()
                PlainToolTip {
                    shown: recommendedButton.hovered && !recommendedButton.pressed
                    text: recommendedButton.title
                }
            }
        }
    }

    // 3. The import status.
    ReviewContextStatusBanner {
        Layout.fillWidth: true
        screenState: panel.model.state
    }

    // 4. The workspace tabs.
    GridLayout {
        id: tabPicker
        objectName: "reviewRoomTabPicker"
        // An arrow key asks the tab at index to show and take the focus.
        signal moveFocusTo(int index)
        Layout.fillWidth: true
        columns: Math.max(1, Math.min(3, Math.floor((panel.width + 8) / (152 + 8))))
        columnSpacing: 8
        rowSpacing: 8
        Accessible.role: Accessible.PageTabList
        Accessible.name: qsTr("Review Room")
        Repeater {
            id: tabRepeater
            model: panel.model.tabs
            delegate: Rectangle {
                id: tabButton
                required property int index
                required property string name
                required property string title
                required property string symbol
                required property string tint
                required property int badge
                required property bool selected
                readonly property color toneColor: Tones.tone(tint)
                function activate() {
                    panel.model.selectTab(tabButton.name);
                }
                Layout.fillWidth: true
                Layout.maximumWidth: 240 * 3
                implicitHeight: Math.max(44, tabRow.implicitHeight + 16)
                radius: 12
                color: selected ? Tones.alpha(Tones.tone(tint), Tones.pick(0.14, 0.08))
                                          : (Theme.dark ? Qt.rgba(1, 1, 1, 0.045) : Qt.rgba(0, 0, 0, 0.028))
                Behavior on color {
                    enabled: !Motion.reduceMotion
                    ColorAnimation { duration: Motion.duration(220); easing.type: Easing.OutCubic }
                }
                border.width: 1
                border.color: selected ? Tones.alpha(Tones.tone(tint), Tones.pick(0.34, 0.34))
                                                 : (Theme.dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.075))
                RowLayout {
                    id: tabRow
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 8
                    SymbolIcon {
                        symbolName: tabButton.symbol
                        color: tabButton.toneColor
                        size: Theme.fonts.caption.pixelSize + 2
                    }
                    Text {
                        Layout.fillWidth: true
                        text: tabButton.title
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.caption.family
                        font.pixelSize: Theme.fonts.caption.pixelSize
                        font.weight: Font.DemiBold
                        color: tabButton.selected ? Theme.colors.primaryText : Theme.colors.secondaryText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    RoomPill {
                        objectName: "reviewRoomTabBadge_" + tabButton.name
                        visible: tabButton.badge > 0
                        text: String(tabButton.badge)
                        tint: tabButton.tint
                    }
                }
                TabPressArea {
                    id: tabPress
                    objectName: "reviewRoomTab_" + tabButton.name
                    text: tabButton.title
                    selected: tabButton.selected
                    radius: 12
                    Accessible.description: tabButton.selected ? qsTr("Selected") : ""
                    onClicked: tabButton.activate()
                    // The arrows choose the neighbouring tab and take the
                    // focus there, as a desktop tab bar does.
                    Keys.onPressed: event => {
                        const next = event.modifiers & ~Qt.KeypadModifier ? -1
                            : Accessibility.arrowStep(tabButton.index, tabRepeater.count, tabPicker.columns,
                                                      event.key, tabPicker.LayoutMirroring.enabled)
                        if (next < 0)
                            return
                        event.accepted = true
                        if (next !== tabButton.index)
                            tabPicker.moveFocusTo(next)
                    }
                }
                Connections {
                    target: tabPicker
                    function onMoveFocusTo(index: int) {
                        if (index !== tabButton.index)
                            return
                        tabButton.activate()
                        tabPress.forceActiveFocus(Qt.TabFocusReason)
                    }
                }
            }
        }
    }

    // 5. The selected tab. Its content comes in from the trailing edge while
    // fading in; under Reduce Motion it only fades.
    ColumnLayout {
        id: workspace
        objectName: "reviewRoomWorkspace"
        Layout.fillWidth: true
        spacing: 0
        transform: Translate { id: workspaceShift }

        readonly property string tab: panel.model.selectedTab
        // How far the entering content still is from its place.
        readonly property real shift: workspaceShift.x
        onTabChanged: {
            // (A tab is made the first time it is chosen.)
            if (tab === "review") reviewMade = true
            else if (tab === "fixes") fixesMade = true
            else if (tab === "dossier") dossierMade = true
            tabEntrance.stop()
            if (!panel.visible || panel.Window.window === null) {
                return
            }
            tabEntrance.moving = !Motion.reduceMotion
            tabEntrance.start()
        }

        // A tab is made the first time it is chosen, then kept (hidden while
        // another tab shows), so what was typed or scrolled in it stays.
        property bool reviewMade: tab === "review"
        property bool fixesMade: tab === "fixes"
        property bool dossierMade: tab === "dossier"

        Repeater {
            model: workspace.reviewMade ? 1 : 0
            delegate: ReviewGatesView {
                Layout.fillWidth: true
                room: panel.width
                visible: workspace.tab === "review"
                model: panel.model
            }
        }
        Repeater {
            model: workspace.fixesMade ? 1 : 0
            delegate: ReviewFixesTab {
                Layout.fillWidth: true
                visible: workspace.tab === "fixes"
                model: panel.model
                commands: visible ? panel.commands : null
            }
        }
        Repeater {
            model: workspace.dossierMade ? 1 : 0
            delegate: ReviewPackTab {
                Layout.fillWidth: true
                room: panel.width
                visible: workspace.tab === "dossier"
                model: panel.model
            }
        }
    }
    ParallelAnimation {
        id: tabEntrance
        property bool moving: true
        // Reduce Motion keeps the fade (a shorter one) and drops the move.
        NumberAnimation {
            target: workspace; property: "opacity"; from: 0; to: 1
            duration: Motion.reduceMotion ? 180 : 260; easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: workspaceShift; property: "x"; from: tabEntrance.moving ? 32 : 0; to: 0
            duration: Motion.duration(260); easing.type: Easing.OutCubic
        }
    }
}
