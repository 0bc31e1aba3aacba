pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// The full-width header of a foldable card: symbol, title, count in
// parentheses and a chevron; a click anywhere on it toggles.
ControlButton {
    id: control

    property string symbolName
    property string title
    property int count: 0
    property string chevronSymbol: "chevron.down"
    property real chevronRotation: 0

    topPadding: 8
    bottomPadding: 8
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button

    background: Rectangle {
        radius: 8
        color: control.hovered ? Tones.alpha(Theme.colors.primaryText, Tones.pick(0.04, 0.03)) : "transparent"
        border.width: 0
        border.color: Tones.alpha(Theme.colors.accent, 0.6)
    }
    contentItem: RowLayout {
        spacing: 8
        SymbolIcon {
            symbolName: control.symbolName
            color: Theme.colors.info
            size: Theme.fonts.headline.pixelSize + 2
        }
        StyledText {
            text: control.title
            textStyle: "headline"
        }
        StyledText {
            Layout.fillWidth: true
            text: "(" + control.count + ")"
            textStyle: "subheadline"
            color: Theme.colors.secondaryText
        }
        Item {
            implicitWidth: 28
            implicitHeight: 28
            SymbolIcon {
                objectName: "sectionChevron"
                anchors.centerIn: parent
                symbolName: control.chevronSymbol
                color: Theme.colors.secondaryText
                size: Theme.fonts.footnote.pixelSize + 1
                rotation: control.chevronRotation
                Behavior on rotation {
                    enabled: !Motion.reduceMotion
                    NumberAnimation { duration: Motion.duration(180); easing.type: Easing.InOutQuad }
                }
            }
        }
    }
}
