import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem

// An item of a ThemedMenu: an optional symbol, the title (and a subtitle
// under it), a check mark when checked, the shortcut on the trailing side.
// A choice among several (a picker's rows) shows the check column with
// showsCheck and binds checked, without being checkable: a click then
// chooses, it does not toggle.
// The highlighted item (hovered, or reached with the arrow keys) is filled
// with the accent.
T.MenuItem {
    id: item

    property string symbolName
    property string subtitle
    property string shortcutText
    // Extra dimmed text before the shortcut.
    property string detail
    // The column of the check mark (on its own for a checkable item).
    property bool showsCheck: checkable
    property color checkColor: highlighted ? "white" : Theme.colors.primaryText

    // An item that cannot be chosen now is written in the disabled ink
    // rather than faded, so it still reads.
    readonly property color foreground: !enabled ? Theme.colors.disabledText
                                                 : highlighted ? "white" : Theme.colors.primaryText
    readonly property color dimmed: !enabled ? Theme.colors.disabledText
                                             : highlighted ? "white" : Theme.colors.secondaryText

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 8
    rightPadding: 10
    topPadding: subtitle.length > 0 ? 5 : 4
    bottomPadding: subtitle.length > 0 ? 5 : 4
    spacing: 8
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    font: Theme.fonts.body

    Accessible.role: Accessible.MenuItem
    Accessible.name: text
    Accessible.description: subtitle
    Accessible.checkable: showsCheck
    Accessible.checked: checked

    // A click, Space, Return and a screen reader's press all choose the
    // item (clicked, then triggered); one that cannot be chosen now does
    // nothing.
    function press() {
        if (!item.enabled)
            return
        if (item.checkable) {
            item.toggle()
            item.toggled()
        }
        item.clicked()
    }
    Accessible.onPressAction: item.press()
    Keys.onReturnPressed: item.press()
    Keys.onEnterPressed: item.press()

    contentItem: RowLayout {
        spacing: item.spacing

        Item {
            objectName: "itemCheck"
            visible: item.showsCheck
            implicitWidth: 12
            implicitHeight: 12
            SymbolIcon {
                anchors.centerIn: parent
                visible: item.checked
                symbolName: "checkmark"
                color: item.checkColor
                size: 11
            }
        }
        SymbolIcon {
            visible: item.symbolName.length > 0
            Layout.preferredWidth: 16
            symbolName: item.symbolName
            color: item.foreground
            size: 14
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1

            Text {
                objectName: "itemTitle"
                Layout.fillWidth: true
                text: item.text
                textFormat: Text.PlainText
                font: item.font
                color: item.foreground
                elide: Text.ElideRight
            }
            Text {
                objectName: "itemSubtitle"
                Layout.fillWidth: true
                visible: item.subtitle.length > 0
                text: item.subtitle
                textFormat: Text.PlainText
                font: Theme.fonts.caption
                color: item.dimmed
                elide: Text.ElideRight
            }
        }
        Text {
            visible: item.detail.length > 0
            Layout.leftMargin: 12
            text: item.detail
            textFormat: Text.PlainText
            font: Theme.fonts.callout
            color: item.dimmed
        }
        Text {
            visible: item.shortcutText.length > 0
            Layout.leftMargin: 16
            text: item.shortcutText
            textFormat: Text.PlainText
            font: Theme.fonts.footnote
            color: item.dimmed
        }
    }

    background: Rectangle {
        implicitHeight: 26
        radius: 5
        // Dark enough that the white title reads on it.
        color: item.highlighted ? Theme.colors.accentFill : "transparent"
    }
}
