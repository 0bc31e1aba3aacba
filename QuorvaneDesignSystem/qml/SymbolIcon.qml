import QtQuick
import QuorvaneDesignSystem

// A symbol by name, tinted with one colour and drawn crisp at its size.
// The name stays on the item (symbolName) for tests and accessibility.
Item {
    id: symbolIcon

    property string symbolName
    property color color: Theme.colors.primaryText
    property real size: 16
    // False when the fallback glyph stands in for a missing icon.
    readonly property bool fromIconSet: Symbols.hasIcon(symbolName)

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Image {
        anchors.fill: parent
        source: Symbols.source(symbolIcon.symbolName, symbolIcon.color)
        sourceSize.width: Math.ceil(symbolIcon.size * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(symbolIcon.size * Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectFit
        smooth: true
        cache: true
    }
}
