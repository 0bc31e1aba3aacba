import QtQuick
import QuorvaneDesignSystem

// The header's language menu.
HeaderMenuFace {
    objectName: "header-language-menu"
    strokeOnEdge: true
    checkColor: Theme.colors.accent
    tooltip: qsTr("Change Language")
    accessibleLabel: qsTr("Change Language")
    hint: qsTr("Opens menu to select language")
}
