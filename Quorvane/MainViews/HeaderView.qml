import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.MainViews

// The band at the top of the window: the brand (a click returns to the
// start screen), the header menus, the scan-history button, the AI-mode
// pill with its popover, and the privacy note that follows the AI mode.
ColumnLayout {
    id: header

    // The window's AI mode (pill, note and popover).
    property AIModeModel aiMode
    property string currentLanguage
    property real brandIconSize: 52
    property real headerPillHeight: 32
    // The icon's entrance: from 0.9 to 1.
    property real iconScale: 0.9
    // The width the menus are fitted against (beside the brand or below it).
    // An owner whose margins follow its own width gives the width the header
    // settles at: while a resize passes through the layouts the header can
    // briefly hold a width from the old margins, and a choice made on that
    // would flip and flip back.
    property real fitWidth: width
    // The header menus (appearance, theme, language), placed by the owner.
    default property alias menus: menuRow.data
    signal historyTapped()
    signal logoTapped()
    signal languageChosen(string code)

    readonly property bool aiActive: aiMode ? aiMode.aiActive : false
    readonly property color indigo: MainViews.indigo(Theme.dark)
    readonly property color pillTint: aiMode && aiMode.pillTint === "indigo" ? indigo : Theme.colors.success

    spacing: 16

    Component.onCompleted: iconScale = 1
    Behavior on iconScale {
        enabled: !Motion.reduceMotion
        NumberAnimation { duration: Motion.duration(500); easing.type: Easing.OutBack; easing.overshoot: 0.6 }
    }

    GridLayout {
        id: top
        Layout.fillWidth: true
        columnSpacing: 24
        rowSpacing: 12
        // The menus sit beside the brand while its name and product line fit
        // there unwrapped; in a narrow window they go below it. The brand's
        // width is measured from its texts, not from their laid-out (wrapped)
        // size, so the choice cannot flip back and forth.
        readonly property real brandWidth: header.brandIconSize + 24
                                           + Math.ceil(Math.max(titleMetrics.advanceWidth, subtitleMetrics.advanceWidth))
        readonly property bool stacked: menuRow.implicitWidth > 0
                                        && header.fitWidth < brandWidth + columnSpacing + menuRow.implicitWidth
        columns: stacked ? 1 : 2

        // The brand's title and product line, in the fonts they are shown in.
        TextMetrics {
            id: titleMetrics
            font: Theme.fonts.largeTitle
            text: qsTr("Quorvane")
        }
        TextMetrics {
            id: subtitleMetrics
            font.family: Theme.fonts.title3.family
            font.pixelSize: Theme.fonts.title3.pixelSize
            font.weight: Font.Normal
            text: qsTr("Release Readiness Scanner")
        }

        ControlButton {
            id: brand
            implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
            implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
            objectName: "header-logo-button"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Quorvane")
            Accessible.description: qsTr("Return to the home screen")
            PlainToolTip {
                shown: brand.hovered
                showAfter: 800
                text: qsTr("Return to the home screen")
            }
            onClicked: header.logoTapped()

            contentItem: RowLayout {
                spacing: 24

                Item {
                    objectName: "headerIcon"
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: header.brandIconSize
                    implicitHeight: header.brandIconSize
                    scale: header.iconScale

                    CardShadow {
                        cornerRadius: 12
                        blurRadius: 8
                        offsetY: 2
                        strength: Theme.dark ? 0.336 : 0.108
                    }
                    Image {
                        anchors.fill: parent
                        source: "qrc:/qt/qml/Quorvane/app-icon.png"
                        sourceSize.width: 128
                        sourceSize.height: 128
                        fillMode: Image.PreserveAspectFit
                        smooth: true
                        mipmap: true
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 8
                    Text {
                        objectName: "headerTitle"
                        Layout.fillWidth: true
                        text: qsTr("Quorvane")
                        textFormat: Text.PlainText
                        font: Theme.fonts.largeTitle
                        color: Theme.colors.primaryText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        // The button around it says the name already.
                        Accessible.ignored: true
                    }
                    Text {
                        objectName: "headerSubtitle"
                        Layout.fillWidth: true
                        text: qsTr("Release Readiness Scanner")
                        textFormat: Text.PlainText
                        font.family: Theme.fonts.title3.family
                        font.pixelSize: Theme.fonts.title3.pixelSize
                        font.weight: Font.Normal
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                    }
                }
            }
            background: Item {}
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }

        RowLayout {
            id: menuRow
            objectName: "headerMenus"
            Layout.alignment: top.stacked ? Qt.AlignLeft : Qt.AlignTop
            Layout.leftMargin: top.stacked ? header.brandIconSize + 24 : 0
            Layout.topMargin: top.stacked ? 0 : 2
            spacing: 8
        }
    }

    FlowLayout {
        id: pills
        objectName: "headerPills"
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 12

        HeaderPill {
            objectName: "header-history-button"
            symbolName: "clock.fill"
            title: qsTr("Scan History")
            tint: Theme.colors.blue
            fillColor: Qt.rgba(Theme.colors.primaryText.r, Theme.colors.primaryText.g, Theme.colors.primaryText.b,
                               Theme.dark ? 0.12 : 0.06)
            edgeColor: Qt.rgba(Theme.colors.primaryText.r, Theme.colors.primaryText.g, Theme.colors.primaryText.b,
                               Theme.dark ? 0.14 : 0.1)
            pillHeight: header.headerPillHeight
            tooltip: qsTr("Scan History")
            Accessible.description: qsTr("Opens scan history")
            onClicked: header.historyTapped()
        }

        HeaderPill {
            id: aiPill
            objectName: "headerAIModePill"
            symbolName: header.aiMode ? header.aiMode.pillSymbol : "lock.shield.fill"
            title: header.aiMode ? header.aiMode.pillText : ""
            tint: header.pillTint
            fillColor: Qt.rgba(header.pillTint.r, header.pillTint.g, header.pillTint.b, 0.1)
            edgeColor: Qt.rgba(header.pillTint.r, header.pillTint.g, header.pillTint.b,
                               header.aiMode ? header.aiMode.pillBorderOpacity : 0.28)
            showsChevron: true
            popupOpen: aiPopover.visible
            pillHeight: header.headerPillHeight
            tooltip: header.aiMode ? header.aiMode.pillHelp : ""
            onClicked: aiPopover.open()

            ThemedPopup {
                id: aiPopover
                objectName: "aiModePopover"
                y: aiPill.height + 6
                x: 0
                padding: 0
                onOpened: {
                    if (header.aiMode)
                        header.aiMode.present()
                }
                onClosed: {
                    if (header.aiMode)
                        header.aiMode.dismiss()
                }

                AIModePopover {
                    model: header.aiMode
                    onDismissRequested: aiPopover.close()
                }
            }
        }
    }

    RowLayout {
        objectName: "headerPrivacyNote"
        Layout.fillWidth: true
        Layout.leftMargin: header.brandIconSize + 24
        Layout.topMargin: 2
        Layout.bottomMargin: 12
        spacing: 6
        Accessible.role: Accessible.StaticText
        Accessible.name: noteText.text

        SymbolIcon {
            symbolName: header.aiMode ? header.aiMode.noteSymbol : "info.circle.fill"
            color: header.aiMode && header.aiMode.noteTint === "indigo" ? header.indigo : Theme.colors.info
            size: 12
        }
        Text {
            id: noteText
            objectName: "headerPrivacyNoteText"
            Layout.fillWidth: true
            text: header.aiMode ? header.aiMode.noteText : qsTr("Your builds never leave your machine")
            textFormat: Text.PlainText
            font: Theme.fonts.caption2
            color: Theme.colors.tertiaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
