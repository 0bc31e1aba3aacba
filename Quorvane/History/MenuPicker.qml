pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// A menu-style picker over a list of texts, in the theme's look; picked
// reports the index chosen.
T.ComboBox {
    id: control

    signal picked(int index)

    implicitHeight: 30
    implicitWidth: 220
    leftPadding: 8
    rightPadding: 26
    font.family: Theme.fonts.callout.family
    font.pixelSize: Theme.fonts.footnote.pixelSize
    Accessible.role: Accessible.ComboBox
    onActivated: (index) => control.picked(index)

    delegate: T.ItemDelegate {
        id: option
        required property int index
        required property var modelData
        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: 28
        leftPadding: 10
        rightPadding: 10
        highlighted: control.highlightedIndex === index
        contentItem: Text {
            text: option.modelData
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: option.highlighted ? "white" : Theme.colors.primaryText
            font: control.font
        }
        background: Rectangle {
            radius: 6
            // Dark enough that the white title reads on it.
            color: option.highlighted ? Theme.colors.accentFill : "transparent"
        }
    }

    contentItem: Text {
        text: control.displayText
        textFormat: Text.PlainText
        elide: Text.ElideMiddle
        verticalAlignment: Text.AlignVCenter
        color: Theme.colors.primaryText
        font: control.font
    }

    indicator: SymbolIcon {
        x: control.width - width - 8
        y: (control.height - height) / 2
        symbolName: "chevron.down"
        color: Theme.colors.secondaryText
        size: 12
    }

    background: Rectangle {
        radius: 8
        color: Theme.colors.adaptiveOverlay(0.1, 0.05)
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.colors.accent
    }

    popup: ThemedPopup {
        y: control.height + 4
        width: control.width
        implicitHeight: Math.min(implicitContentHeight + 10, 320)
        padding: 5
        cornerRadius: 10
        // The picker keeps the keys (arrows, Return) while its list is open.
        focus: false
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.popup.visible ? control.delegateModel : null
            currentIndex: control.highlightedIndex
            T.ScrollBar.vertical: HistoryScrollBar {}
        }
    }
}
