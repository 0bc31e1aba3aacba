import QtQuick

// The header's design-theme menu.
HeaderMenuFace {
    objectName: "header-design-theme-menu"
    showSubtitles: true
    tooltip: qsTr("Choose the app visual identity.")
    accessibleLabel: qsTr("Theme")
    hint: qsTr("Choose the app visual identity.")
}
