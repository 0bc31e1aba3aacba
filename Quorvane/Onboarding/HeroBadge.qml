import QtQuick
import QuorvaneDesignSystem

// A page's large symbol on two soft circles of its accent.
Item {
    id: badge

    property string symbolName
    property color accent: Theme.colors.accent

    implicitWidth: 120
    implicitHeight: 120
    Accessible.ignored: true

    Rectangle {
        anchors.centerIn: parent
        width: 120
        height: 120
        radius: 60
        color: Qt.rgba(badge.accent.r, badge.accent.g, badge.accent.b, 0.08)
    }
    Rectangle {
        anchors.centerIn: parent
        width: 96
        height: 96
        radius: 48
        color: Qt.rgba(badge.accent.r, badge.accent.g, badge.accent.b, 0.15)
    }
    SymbolIcon {
        objectName: "heroSymbol"
        anchors.centerIn: parent
        symbolName: badge.symbolName
        // Made out on its own soft circle.
        color: Theme.colors.legible(badge.accent, Qt.rgba(badge.accent.r, badge.accent.g, badge.accent.b, 0.23), 3.5)
        size: 46
    }
}
