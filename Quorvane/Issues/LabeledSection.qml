pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem

// A caption label over a wrapping text, as the issue card's impact and
// detected evidence read.
ColumnLayout {
    id: section

    property string label
    property string body
    property color bodyColor: Theme.colors.primaryText

    Layout.fillWidth: true
    spacing: 4
    // A screen reader reads it as one text: the label, then the words.
    Accessible.role: Accessible.StaticText
    Accessible.name: section.label
    Accessible.description: section.body

    StyledText {
        text: section.label
        textStyle: "caption"
        weight: Font.DemiBold
        color: Theme.colors.secondaryText
    }
    StyledText {
        Layout.fillWidth: true
        text: section.body
        textStyle: "subheadline"
        color: section.bodyColor
        wrapMode: Text.Wrap
    }
}
