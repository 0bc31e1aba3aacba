pragma ComponentBehavior: Bound

import QtQuick
import QuorvaneDesignSystem
import Quorvane.Foundation

// A segmented control: one segment per row {key, title} of segments, the
// one whose key is current drawn raised. picked(key) reports a choice.
Rectangle {
    id: picker

    property RecordListModel segments
    property string current
    property string title

    signal picked(string key)

    implicitHeight: 30
    implicitWidth: segmentRow.implicitWidth + 4
    radius: 8
    color: Theme.colors.adaptiveOverlay(0.08, 0.06)

    Accessible.role: Accessible.PageTabList
    Accessible.name: title

    Row {
        id: segmentRow
        anchors.fill: parent
        anchors.margins: 2

        Repeater {
            model: picker.segments
            delegate: ControlButton {
                id: segment
                required property string key
                required property string title
                readonly property bool isCurrent: key === picker.current

                objectName: "segment-" + key
                width: segmentRow.width / Math.max(1, picker.segments ? picker.segments.count : 0)
                height: segmentRow.height
                implicitWidth: implicitContentWidth + 32
                text: title
                checkable: false
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.PageTab
                Accessible.name: text
                Accessible.selected: isCurrent
                onClicked: picker.picked(key)

                background: Rectangle {
                    radius: 6
                    color: segment.isCurrent ? (Theme.dark ? Qt.rgba(1, 1, 1, 0.18) : "white") : "transparent"
                    border.width: segment.isCurrent && !Theme.dark ? 1 : 0
                    border.color: Qt.rgba(0, 0, 0, 0.08)
                }
                contentItem: Text {
                    text: segment.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    color: segment.isCurrent ? Theme.colors.primaryText : Theme.colors.secondaryText
                    font.family: Theme.fonts.callout.family
                    font.pixelSize: Theme.fonts.footnote.pixelSize
                    font.weight: segment.isCurrent ? Font.DemiBold : Font.Medium
                }
            }
        }
    }
}
