import QtQuick

// The header's appearance menu: follow the system, light or dark.
HeaderMenuFace {
    objectName: "header-appearance-menu"
    tooltip: qsTr("Appearance")
    accessibleLabel: qsTr("Appearance")
    hint: qsTr("Appearance")
}
