import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// A segmented control of the severities: all, errors, warnings and info
// (values "", "error", "warning" and "info"), the selected one raised.
Rectangle {
    id: picker

    // The segments' titles, in the caller's words.
    property string allTitle
    property string errorsTitle
    property string warningsTitle
    property string infoTitle
    property string value
    property string label

    signal picked(string value)

    implicitHeight: 28
    implicitWidth: segments.implicitWidth + 4
    radius: 8
    color: Tones.overlay(0.08, 0.06)
    Accessible.role: Accessible.PageTabList
    Accessible.name: label

    // One segment; it knows only what it is given.
    component Segment: ControlButton {
        id: segment
        property string option
        property string title
        property bool selected
        objectName: "severityOption-" + (option.length > 0 ? option : "all")
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        implicitWidth: implicitContentWidth + 24
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        checkable: true
        checked: selected
        Accessible.role: Accessible.PageTab
        Accessible.name: title

        background: Rectangle {
            radius: 6
            color: segment.selected ? (Theme.dark ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(1, 1, 1, 1))
                                    : segment.hovered ? Tones.overlay(0.05, 0.04) : "transparent"
            border.width: segment.selected && !Theme.dark ? 1 : 0
            border.color: Qt.rgba(0, 0, 0, 0.08)
        }
        contentItem: StyledText {
            text: segment.title
            textStyle: "caption"
            weight: segment.selected ? Font.DemiBold : Font.Normal
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    RowLayout {
        id: segments
        anchors.fill: parent
        anchors.margins: 2
        spacing: 2

        Segment {
            option: ""
            title: picker.allTitle
            selected: picker.value === ""
            onClicked: picker.picked("")
        }
        Segment {
            option: "error"
            title: picker.errorsTitle
            selected: picker.value === "error"
            onClicked: picker.picked("error")
        }
        Segment {
            option: "warning"
            title: picker.warningsTitle
            selected: picker.value === "warning"
            onClicked: picker.picked("warning")
        }
        Segment {
            option: "info"
            title: picker.infoTitle
            selected: picker.value === "info"
            onClicked: picker.picked("info")
        }
    }
}
