pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem
import Quorvane.Foundation

// A segmented control: one segment per option ({value, title}), the
// selected one raised.
Rectangle {
    id: picker

    property var options: []
    property string value
    property string label

    signal picked(string value)

    implicitHeight: 28
    implicitWidth: segments.implicitWidth + 4
    radius: 8
    color: Tones.overlay(0.08, 0.06)
    Accessible.role: Accessible.PageTabList
    Accessible.name: label

    RowLayout {
        id: segments
        anchors.fill: parent
        anchors.margins: 2
        spacing: 2

        Repeater {
            model: picker.options
            delegate: T.Button {
                id: segment
                required property var modelData
                required property int index
                readonly property bool selected: picker.value === modelData.value
                objectName: "severityOption-" + (modelData.value.length > 0 ? modelData.value : "all")
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                implicitWidth: implicitContentWidth + 24
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                checkable: true
                checked: selected
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.title
                onClicked: picker.picked(modelData.value)

                background: Rectangle {
                    radius: 6
                    color: segment.selected ? (Theme.dark ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(1, 1, 1, 1))
                                            : segment.hovered ? Tones.overlay(0.05, 0.04) : "transparent"
                    border.width: segment.selected && !Theme.dark ? 1 : (segment.visualFocus ? 2 : 0)
                    border.color: segment.visualFocus ? Tones.alpha(Theme.colors.accent, 0.5) : Qt.rgba(0, 0, 0, 0.08)
                }
                contentItem: StyledText {
                    text: segment.modelData.title
                    textStyle: "caption"
                    weight: segment.selected ? Font.DemiBold : Font.Normal
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}
