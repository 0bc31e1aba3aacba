import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// One collapsible card of the Details block: its header button, and while
// expanded a divider and its body, which is built only then (closing the
// card discards it). The body's root takes the width of its parent.
Rectangle {
    id: section

    property string title
    property string symbolName
    property bool expanded: false
    // Whether the last change of expanded is animated.
    property bool animated: false
    property Component body

    signal toggled()

    implicitHeight: column.implicitHeight
    radius: 12
    color: Tones.overlay(0.045, 0.028)
    border.width: 1
    border.color: Tones.overlay(0.1, 0.075)
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    ColumnLayout {
        id: column
        width: section.width
        spacing: 0

        ControlButton {
            id: header
            objectName: section.objectName + "-header"
            // A card's header: Return opens and closes it too.
            pressesOnReturn: true
            focusRingRadius: 12
            Layout.fillWidth: true
            implicitHeight: Math.max(48, implicitContentHeight + 16)
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: section.title
            Accessible.description: section.expanded ? qsTr("Tap to collapse") : qsTr("Tap to expand details")
            PlainToolTip {
                shown: header.hovered
                showAfter: 800
                text: section.title
            }
            onClicked: section.toggled()

            background: Rectangle {
                radius: 12
                color: header.down ? Tones.overlay(0.06, 0.04)
                                   : header.hovered ? Tones.overlay(0.035, 0.025) : "transparent"
                border.width: 0
                border.color: Tones.alpha(Theme.colors.accent, 0.5)
            }
            contentItem: Item { // qmllint disable deferred-property-id
                implicitWidth: headerRow.implicitWidth + 24
                implicitHeight: headerRow.implicitHeight
                RowLayout {
                    id: headerRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 8
                    SymbolIcon {
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        symbolName: section.symbolName
                        color: Theme.colors.info
                        size: Theme.fonts.subheadline.pixelSize + 5
                    }
                    StyledText {
                        Layout.fillWidth: true
                        text: section.title
                        textStyle: "subheadline"
                        weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    SymbolIcon {
                        objectName: "sectionChevron"
                        symbolName: "chevron.right"
                        color: Theme.colors.secondaryText
                        size: Theme.fonts.caption.pixelSize + 2
                        rotation: section.expanded ? 90 : 0
                        Behavior on rotation {
                            enabled: section.animated && !Motion.reduceMotion
                            NumberAnimation { duration: Motion.duration(220); easing.type: Easing.InOutQuad }
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.preferredHeight: 1
            visible: section.expanded
            color: Theme.colors.cardStroke(0.12)
        }

        // The body, made while the card is open (closing discards it).
        Item {
            id: bodyHolder
            objectName: section.objectName + "-body"
            Layout.fillWidth: true
            Layout.margins: 12
            visible: section.expanded
            implicitHeight: bodyRepeater.count > 0 ? bodyRepeater.itemAt(0).implicitHeight : 0
            opacity: 1

            Repeater {
                id: bodyRepeater
                model: section.expanded ? 1 : 0
                delegate: section.body
                onItemAdded: {
                    if (section.animated && !Motion.reduceMotion) {
                        bodyHolder.opacity = 0
                        fadeIn.restart()
                    }
                }
            }
            NumberAnimation {
                id: fadeIn
                target: bodyHolder
                property: "opacity"
                to: 1
                duration: Motion.duration(220)
                easing.type: Easing.InOutQuad
            }
        }
    }
}
