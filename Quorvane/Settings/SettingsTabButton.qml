import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem

// One tab of the settings window's tab bar.
T.TabButton {
    id: button

    // The tab (a SettingsTabEntry of the tab bar).
    required property int tag
    required property string title
    required property string symbol
    property bool selected: false
    readonly property color tint: selected ? Theme.colors.accent : Theme.colors.secondaryText

    checkable: false
    implicitWidth: Math.max(76, implicitContentWidth + 24)
    implicitHeight: 50
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.PageTab
    Accessible.name: button.title
    Accessible.checked: selected
    Accessible.onPressAction: if (button.enabled) button.clicked()
    Keys.onReturnPressed: if (button.enabled) button.clicked()
    Keys.onEnterPressed: if (button.enabled) button.clicked()

    contentItem: ColumnLayout {
        spacing: 3

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            symbolName: button.symbol
            color: button.tint
            size: 18
        }
        Text {
            objectName: "tabTitle"
            Layout.alignment: Qt.AlignHCenter
            text: button.title
            textFormat: Text.PlainText
            font.family: Theme.fonts.callout.family
            font.pixelSize: Theme.fonts.callout.pixelSize
            font.weight: button.selected ? Font.DemiBold : Font.Normal
            color: button.tint
        }
    }

    background: Rectangle {
        radius: 8
        color: button.selected ? Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, Theme.dark ? 0.18 : 0.11)
                               : button.hovered ? Theme.colors.adaptiveOverlay(0.06, 0.04) : "transparent"
    }

    FocusRing {
        control: button
        cornerRadius: 8
    }
}
