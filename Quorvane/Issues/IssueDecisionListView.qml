pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Issues

// The issues of a scan to decide and act on: the header with the counts,
// the search field and filter chips (from four issues on), the severity
// sections of issue cards, "Copy all critical fixes" and the AI hand-off
// row. It grows to hold every card; the screen around it scrolls.
GlassCard {
    id: list

    property IssueListModel model
    // The window's commands: its search command (Ctrl+F, the toolbar's
    // search) focuses the field while it is shown.
    property CommandReceiver commands: null

    objectName: "issue-decision-list"
    style: "document"
    cornerRadius: 24
    contentPadding: 24

    Connections {
        target: list.commands
        function onSearchIssues() {
            list.model.focusSearch()
        }
    }
    Connections {
        target: list.model
        function onSearchFocusRequested() {
            searchField.forceActiveFocus()
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 16

        // Header
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Accessible.role: Accessible.Heading
            Accessible.name: qsTr("Issues to fix") + ", " + list.model.headerSubtitle

            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 2
                symbolName: "checklist"
                color: Theme.colors.info
                size: Theme.fonts.title3.pixelSize + 2
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                StyledText {
                    Layout.fillWidth: true
                    text: qsTr("Issues to fix")
                    textStyle: "title3"
                    elide: Text.ElideRight
                }
                StyledText {
                    objectName: "issueListSubtitle"
                    Layout.fillWidth: true
                    text: list.model.headerSubtitle
                    textStyle: "caption"
                    color: Theme.colors.secondaryText
                    elide: Text.ElideRight
                }
            }
            Rectangle {
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: countText.implicitWidth + 16
                implicitHeight: countText.implicitHeight + 8
                radius: height / 2
                color: Tones.alpha(Theme.colors.primaryText, Tones.pick(0.1, 0.06))
                StyledText {
                    id: countText
                    objectName: "issueListCount"
                    anchors.centerIn: parent
                    text: list.model.count
                    textStyle: "headline"
                    color: Theme.colors.secondaryText
                }
            }
        }

        // Search field
        Rectangle {
            objectName: "issue-search-field"
            visible: list.model.showsSearch
            Layout.fillWidth: true
            implicitHeight: Math.max(28, searchField.implicitHeight + 8)
            radius: 8
            color: Tones.alpha(Theme.colors.primaryText, Tones.pick(0.07, 0.04))
            border.width: searchField.activeFocus ? 2 : 1
            border.color: searchField.activeFocus ? Tones.alpha(Theme.colors.accent, 0.6) : Tones.overlay(0.15, 0.105)

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 8
                SymbolIcon {
                    symbolName: "magnifyingglass"
                    color: Theme.colors.secondaryText
                    size: Theme.fonts.footnote.pixelSize + 1
                }
                TextField {
                    id: searchField
                    objectName: "issueSearchInput"
                    Layout.fillWidth: true
                    placeholderText: qsTr("Filter issues…")
                    placeholderTextColor: Theme.colors.secondaryText
                    text: list.model.searchText
                    font: Theme.fonts.subheadline
                    color: Theme.colors.primaryText
                    selectionColor: Tones.alpha(Theme.colors.accent, 0.35)
                    selectedTextColor: Theme.colors.primaryText
                    leftPadding: 0
                    rightPadding: 0
                    topPadding: 4
                    bottomPadding: 4
                    background: null
                    Accessible.name: qsTr("Filter issues…")
                    onTextEdited: list.model.searchText = text
                }
                ControlButton {
                    id: clearSearch
                    objectName: "issueSearchClear"
                    visible: list.model.searchText.length > 0
                    implicitWidth: 20
                    implicitHeight: 20
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Clear")
                    onClicked: list.model.searchText = ""
                    contentItem: SymbolIcon {
                        symbolName: "xmark.circle.fill"
                        color: Theme.colors.secondaryText
                        size: Theme.fonts.footnote.pixelSize + 1
                    }
                    background: null
                }
            }
        }

        // Filter chips
        Flickable {
            id: chipScroller
            objectName: "issueChipRow"
            visible: list.model.showsSearch
            Layout.fillWidth: true
            implicitHeight: chipRow.implicitHeight + 4
            contentWidth: chipRow.implicitWidth
            contentHeight: height
            clip: true
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            // Tab scrolls the row to the chip it reaches past the clipped
            // edge ("Clear" comes last).
            readonly property ScrollReveal focusReveal: ScrollReveal {
                flickable: chipScroller
                margin: 8
            }

            RowLayout {
                id: chipRow
                y: 2
                spacing: 4
                Repeater {
                    id: severityChipRepeater
                    model: list.model.severityChips
                    delegate: FilterChip {
                        id: severityChip
                        required property string severity
                        required property string tone
                        required property bool isOn
                        required title
                        objectName: "severityChip-" + severity
                        on: isOn
                        kind: "severity"
                        tint: Tones.tone(tone)
                        onClicked: list.model.toggleSeverity(severityChip.severity)
                    }
                }
                Rectangle {
                    visible: groupChipRepeater.count > 0
                    Layout.leftMargin: 2
                    Layout.rightMargin: 2
                    implicitWidth: 1
                    implicitHeight: 16
                    color: Tones.alpha(Theme.colors.primaryText, Tones.pick(0.2, 0.15))
                }
                Repeater {
                    id: groupChipRepeater
                    model: list.model.groupChips
                    delegate: FilterChip {
                        id: groupChip
                        required property string group
                        required property string symbol
                        required property bool isOn
                        required title
                        objectName: "groupChip-" + group
                        on: isOn
                        kind: "group"
                        symbolName: symbol
                        onClicked: list.model.toggleCategoryGroup(groupChip.group)
                    }
                }
                FilterChip {
                    id: clearChip
                    objectName: "clearFiltersChip"
                    kind: "clear"
                    title: qsTr("Clear")
                    visible: opacity > 0
                    opacity: list.model.hasActiveFilters ? 1 : 0
                    scale: list.model.hasActiveFilters ? 1 : 0.85
                    Behavior on opacity {
                        enabled: !Motion.reduceMotion
                        NumberAnimation { duration: Motion.duration(220) }
                    }
                    Behavior on scale {
                        enabled: !Motion.reduceMotion
                        SnappySpring {}
                    }
                    onClicked: {
                        // "Clear" goes once nothing is left to clear: its
                        // focus moves to the row's first chip.
                        const reason = clearChip.focusReason
                        const focused = clearChip.activeFocus
                        list.model.clearFilters()
                        const first = severityChipRepeater.itemAt(0)
                        if (focused && first !== null)
                            first.forceActiveFocus(reason)
                    }
                }
            }
        }

        // Sections
        ColumnLayout {
            objectName: "issueSections"
            Layout.fillWidth: true
            spacing: 8

            StyledText {
                objectName: "noMatchingIssues"
                visible: list.model.showsEmptyState
                Layout.fillWidth: true
                Layout.topMargin: 16
                Layout.bottomMargin: 16
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("No matching issues")
                textStyle: "subheadline"
                color: Theme.colors.secondaryText
            }
            Repeater {
                model: list.model.sections
                delegate: ColumnLayout {
                    id: section
                    required property string severity
                    required property string title
                    required property string tone
                    required property RecordListModel cards
                    objectName: "issueSection-" + severity
                    Layout.fillWidth: true
                    spacing: 8
                    StyledText {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        text: section.title
                        textStyle: "caption"
                        weight: Font.DemiBold
                        font.letterSpacing: 0.4
                        color: Tones.tone(section.tone)
                        elide: Text.ElideRight
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Repeater {
                        model: section.cards
                        delegate: IssueDecisionCard {
                            required card
                            Layout.fillWidth: true
                        }
                    }
                }
            }
        }

        // Copy all critical fixes
        RowLayout {
            objectName: "copyAllRow"
            visible: list.model.showsCopyAll
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon {
                symbolName: "bolt.fill"
                color: Theme.colors.errorText
                size: Theme.fonts.caption.pixelSize + 1
            }
            ActionChipButton {
                objectName: "copyAllCriticalFixes"
                symbolName: "sparkles"
                title: qsTr("Copy all critical fixes")
                onClicked: list.model.copyAllCriticalFixes()
            }
            Item { Layout.fillWidth: true }
        }

        // AI hand-off
        Rectangle {
            objectName: "issue-list-ai-brief"
            visible: list.model.canCopyBrief || list.model.canSaveBrief
            Layout.fillWidth: true
            implicitHeight: briefColumn.implicitHeight + 24
            radius: 12
            color: Tones.alpha(Theme.colors.accent, Tones.pick(0.06, 0.04))
            border.width: 1
            border.color: Tones.alpha(Theme.colors.accent, Tones.pick(0.18, 0.12))

            ColumnLayout {
                id: briefColumn
                anchors.fill: parent
                anchors.margins: 12
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    SymbolIcon {
                        symbolName: "sparkles"
                        color: Theme.colors.accent
                        size: Theme.fonts.caption.pixelSize + 1
                    }
                    StyledText {
                        Layout.fillWidth: true
                        text: qsTr("AI hand-off: project-wide brief").toUpperCase()
                        textStyle: "caption"
                        weight: Font.DemiBold
                        font.letterSpacing: 0.6
                        color: Theme.colors.secondaryText
                        elide: Text.ElideRight
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 2
                    spacing: 8
                    ActionChipButton {
                        objectName: "copyBrief"
                        visible: list.model.canCopyBrief
                        symbolName: "doc.on.clipboard"
                        title: qsTr("Copy brief")
                        onClicked: list.model.copyBrief()
                    }
                    ActionChipButton {
                        objectName: "saveBrief"
                        visible: list.model.canSaveBrief
                        symbolName: "square.and.arrow.down"
                        title: qsTr("Save brief…")
                        onClicked: list.model.saveBrief()
                    }
                    Item { Layout.fillWidth: true }
                }
                StyledText {
                    Layout.fillWidth: true
                    text: qsTr("One Markdown file covering every finding. Per-issue prompts live on each card below.")
                    textStyle: "caption2"
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
                StyledText {
                    objectName: "issueListFeedback"
                    visible: opacity > 0
                    opacity: list.model.feedback.shown ? 1 : 0
                    Behavior on opacity {
                        enabled: !Motion.reduceMotion
                        NumberAnimation { duration: Motion.duration(200) }
                    }
                    Layout.fillWidth: true
                    text: list.model.feedback.message
                    textStyle: "caption2"
                    color: Theme.colors.successText
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
