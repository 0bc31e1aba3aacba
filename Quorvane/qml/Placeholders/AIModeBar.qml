import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The notice bar shown while AI mode is on. (Placeholder: the main-window
// views give it its model line and tip.)
Rectangle {
    implicitHeight: 40
    color: Theme.dark ? Qt.rgba(0.36, 0.30, 0.95, 0.22) : Qt.rgba(0.36, 0.30, 0.95, 0.12)

    RowLayout {
        anchors.centerIn: parent
        spacing: Theme.spacing.sm
        SymbolIcon {
            symbolName: "sparkles"
            color: Theme.colors.accent
            size: 14
        }
        Text {
            text: Strings.text("AI Explanations Active")
            textFormat: Text.PlainText
            font: Theme.fonts.footnote
            color: Theme.colors.primaryText
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.colors.cardStroke(0.1)
    }
}
