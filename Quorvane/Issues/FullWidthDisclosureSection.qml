pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// A full-width row with a turning chevron and a title; its content shows
// while expanded. The owner holds expanded and changes it on toggled().
ColumnLayout {
    id: section

    property string title
    property bool expanded: false
    default property alias content: holder.data

    signal toggled()

    spacing: 8

    ControlButton {
        id: button
        objectName: section.objectName + "-header"
        // A section's header: Return opens and closes it too.
        pressesOnReturn: true
        Layout.fillWidth: true
        topPadding: 8
        bottomPadding: 8
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: section.title
        onClicked: section.toggled()
        background: Rectangle {
            radius: 8
            color: button.hovered ? Tones.alpha(Theme.colors.primaryText, Tones.pick(0.04, 0.03)) : "transparent"
            border.width: 0
            border.color: Tones.alpha(Theme.colors.accent, 0.6)
        }
        contentItem: RowLayout {
            spacing: 12
            Item {
                implicitWidth: 14
                implicitHeight: 14
                SymbolIcon {
                    anchors.centerIn: parent
                    symbolName: "chevron.right"
                    color: Theme.colors.secondaryText
                    size: Theme.fonts.caption.pixelSize + 1
                    rotation: section.expanded ? 90 : 0
                    Behavior on rotation {
                        enabled: !Motion.reduceMotion
                        NumberAnimation { duration: Motion.duration(200); easing.type: Easing.InOutQuad }
                    }
                }
            }
            StyledText {
                Layout.fillWidth: true
                text: section.title
                textStyle: "subheadline"
                weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
        }
    }
    ColumnLayout {
        id: holder
        objectName: section.objectName + "-content"
        visible: section.expanded
        Layout.fillWidth: true
        spacing: 8
    }
}
