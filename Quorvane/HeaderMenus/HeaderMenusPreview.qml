import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.HeaderMenus

// The three header menus as the header draws them, each with its real
// menu open below it (set apart, so the three menus do not overlap).
Rectangle {
    id: preview
    objectName: "headerMenusPreview"

    property HeaderMenus model
    // The interface language; every qsTr text of the view follows it at once.
    readonly property string language: Texts.language

    implicitWidth: 780
    implicitHeight: 330
    color: Theme.colors.windowBackground

    RowLayout {
        objectName: "headerMenuRow"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 24
        spacing: 0

        Item {
            implicitWidth: 230
            implicitHeight: 28
            AppearanceSelector {
                id: appearance
                menu: preview.model.appearance
                controlHeight: 28
            }
        }
        Item {
            implicitWidth: 290
            implicitHeight: 28
            DesignThemeSelector {
                id: designTheme
                menu: preview.model.designTheme
                controlHeight: 28
            }
        }
        Item {
            implicitWidth: 200
            implicitHeight: 28
            LanguageSelector {
                id: language
                menu: preview.model.language
                controlHeight: 28
            }
        }
    }

    // The menus open once the preview is in a window (a pop-up needs one).
    readonly property bool inWindow: Window.window !== null
    function openMenus() {
        appearance.openMenu()
        designTheme.openMenu()
        language.openMenu()
    }
    onInWindowChanged: if (inWindow) openMenus()
    Component.onCompleted: if (inWindow) openMenus()
}
