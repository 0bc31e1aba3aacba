import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane
import Quorvane.Scan
import Quorvane.HeaderMenus
import Quorvane.MainViews

// The header and, when the window holds one, the announcement banner.
ColumnLayout {
    id: group

    required property MainWindowModel model
    required property real sidePadding

    spacing: 24

    HeaderView {
        id: header
        objectName: "header"
        Layout.fillWidth: true
        Layout.topMargin: 48
        Layout.leftMargin: group.sidePadding
        Layout.rightMargin: group.sidePadding
        // The side padding follows the column's width (as the owner's does).
        fitWidth: group.width - 2 * group.model.sidePadding(group.width)
        aiMode: group.model.aiMode
        currentLanguage: group.model.scan.currentLanguage
        onHistoryTapped: group.model.openHistory()
        onLogoTapped: group.model.startNewScan()
        onLanguageChosen: code => group.model.setLanguage(code)

        // The header menus, in the order appearance, theme, language; the
        // theme and appearance menus write the window's own preferences.
        AppearanceSelector {
            controlHeight: 28
            menu: AppearanceSelectorModel { preferences: group.model.preferences }
        }
        DesignThemeSelector {
            controlHeight: 28
            menu: DesignThemeSelectorModel { preferences: group.model.preferences }
        }
        LanguageSelector {
            controlHeight: 28
            menu: LanguageSelectorModel {
                currentLanguage: header.currentLanguage
                onLanguageChosen: code => header.languageChosen(code)
            }
        }
    }

    // The banner comes in from the top edge, fading in.
    ProductAnnouncementBanner {
        id: banner
        objectName: "announcementBanner"
        Layout.fillWidth: true
        Layout.leftMargin: group.sidePadding
        Layout.rightMargin: group.sidePadding
        visible: group.model.hasAnnouncement
        opacity: bannerIn.frame.opacity
        transform: [bannerIn.zoom, bannerIn.shift]
        EnterTransition {
            id: bannerIn
            kind: Motion.SlideFromTop
            shown: banner.visible
            itemWidth: banner.width
            itemHeight: banner.height
        }
        announcement: group.model.announcement
        onActionClicked: group.model.openAnnouncementLink()
    }
}
