import QtQuick
import QtQuick.Layouts
import Quorvane

// The header and, when the window holds one, the announcement banner.
ColumnLayout {
    id: group

    required property MainWindowModel model
    required property real sidePadding

    spacing: 24

    HeaderView {
        objectName: "header"
        Layout.fillWidth: true
        Layout.topMargin: 48
        Layout.leftMargin: group.sidePadding
        Layout.rightMargin: group.sidePadding
        aiMode: group.model.aiMode
        currentLanguage: group.model.scan.currentLanguage
        onHistoryTapped: group.model.headerHistoryTap()
        onLogoTapped: group.model.headerLogoTap()
        onLanguageChosen: code => group.model.headerLanguageChange(code)

        // The header menus, in the order appearance, theme, language.
        AppearanceSelector {
            controlHeight: 28
            menu: AppearanceSelectorModel {}
        }
        DesignThemeSelector {
            controlHeight: 28
            menu: DesignThemeSelectorModel {}
        }
        LanguageSelector {
            controlHeight: 28
            menu: LanguageSelectorModel {
                currentLanguage: group.model.scan.currentLanguage
                onLanguageChosen: code => group.model.headerLanguageChange(code)
            }
        }
    }

    ProductAnnouncementBanner {
        objectName: "announcementBanner"
        Layout.fillWidth: true
        Layout.leftMargin: group.sidePadding
        Layout.rightMargin: group.sidePadding
        visible: group.model.hasAnnouncement
        announcement: group.model.announcement
        onActionClicked: group.model.openAnnouncementAction()
    }
}
