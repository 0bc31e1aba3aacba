import QtQuick
import QuorvaneDesignSystem

// A symbol of the icon set, or, for "circle", an empty ring drawn here
// (the pending phase, the unselected choice).
Item {
    id: symbol

    property string symbolName
    property color color: Theme.colors.primaryText
    property real size: 16

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        visible: symbol.symbolName === "circle"
        anchors.centerIn: parent
        width: Math.round(symbol.size * 0.86)
        height: width
        radius: width / 2
        color: "transparent"
        border.width: Math.max(1, Math.round(symbol.size / 12))
        border.color: symbol.color
    }
    SymbolIcon {
        visible: symbol.symbolName !== "circle"
        anchors.fill: parent
        symbolName: symbol.symbolName === "circle" ? "" : symbol.symbolName
        color: symbol.color
        size: symbol.size
    }
}
