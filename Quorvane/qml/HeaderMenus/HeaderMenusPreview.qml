import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The three header menus as the header places them, and below them each
// menu's rows as its pop-up shows them.
Rectangle {
    id: preview
    objectName: "headerMenusPreview"

    property HeaderMenus model
    // The interface language; every qsTr text of the view follows it at once.
    readonly property string language: Texts.language

    implicitWidth: 720
    implicitHeight: 360
    color: Theme.colors.windowBackground

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 24

        RowLayout {
            objectName: "headerMenuRow"
            Layout.topMargin: 2
            spacing: 8

            AppearanceSelector { menu: preview.model.appearance; controlHeight: 28 }
            DesignThemeSelector { menu: preview.model.designTheme; controlHeight: 28 }
            LanguageSelector { menu: preview.model.language; controlHeight: 28 }
        }

        RowLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 16

            Repeater {
                model: [
                    { "menu": preview.model.appearance, "subtitles": false },
                    { "menu": preview.model.designTheme, "subtitles": true },
                    { "menu": preview.model.language, "subtitles": false }
                ]

                Rectangle {
                    id: panel

                    required property var modelData

                    Layout.alignment: Qt.AlignTop
                    implicitWidth: rowsView.implicitWidth + 10
                    implicitHeight: rowsView.implicitHeight + 10
                    radius: 9
                    color: Theme.dark ? Qt.rgba(0.17, 0.17, 0.19, 0.98) : Qt.rgba(0.99, 0.99, 0.99, 0.98)
                    border.width: 1
                    border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.14)

                    HeaderMenuRows {
                        id: rowsView
                        anchors.centerIn: parent
                        menu: panel.modelData.menu
                        showSubtitles: panel.modelData.subtitles
                        checkColor: panel.modelData.menu === preview.model.language ? Theme.colors.accent : Theme.colors.primaryText
                    }
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
