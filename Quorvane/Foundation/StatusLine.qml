import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem

// A short outcome line: a symbol and a caption in the outcome's colour.
// kind: "success", "error" or "info".
RowLayout {
    id: line

    property string text
    property string kind: "success"
    property string symbolName: kind === "error" ? "exclamationmark.triangle.fill"
                                : kind === "info" ? "info.circle" : "checkmark.circle.fill"
    readonly property color tint: kind === "error" ? Theme.colors.errorText
                                  : kind === "info" ? Theme.colors.info : Theme.colors.successText

    spacing: 6

    SymbolIcon {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 1
        symbolName: line.symbolName
        color: line.tint
        size: 12
    }
    Text {
        objectName: "statusText"
        Layout.fillWidth: true
        text: line.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.fonts.caption
        color: line.tint
    }
}
