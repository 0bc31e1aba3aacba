import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Settings

// One search result: the setting's own control, which writes the same
// preference as its tab, and the button to that tab.
FormSection {
    id: result

    // The found setting (a SettingsSearchResult of the window's results).
    required property string settingId
    required property int tab
    required property string sectionLabel
    required property string openInLabel
    property SettingsWindowModel window

    objectName: "searchResult_" + result.settingId
    header: result.sectionLabel

    FormRow {
        visible: result.settingId === "language"
        separator: false
        label: qsTr("Language")
        FormPicker {
            label: qsTr("Language")
            objectName: "resultLanguagePicker"
            model: result.window.general.languageOptions
            currentIndex: result.window.general.languageIndex
            onActivated: (index) => result.window.general.language = valueAt(index)
        }
    }
    FormRow {
        visible: result.settingId === "theme"
        separator: false
        label: qsTr("Appearance")
        FormPicker {
            label: qsTr("Appearance")
            objectName: "resultAppearancePicker"
            model: result.window.general.appearanceOptions
            currentIndex: result.window.general.appearanceIndex
            onActivated: (index) => result.window.general.appearance = valueAt(index)
        }
    }
    FormRow {
        visible: result.settingId === "nutrition"
        separator: false
        label: qsTr("Accessibility Nutrition Labels")
        FormSwitch {
            Accessible.name: qsTr("Accessibility Nutrition Labels")
            checked: result.window.general.nutritionEnabled
            onToggled: result.window.general.nutritionEnabled = checked
        }
    }
    FormRow {
        visible: result.settingId === "notifications"
        separator: false
        label: qsTr("Scan completion notifications")
        FormSwitch {
            objectName: "resultNotificationsSwitch"
            Accessible.name: qsTr("Scan completion notifications")
            checked: result.window.general.scanNotificationsEnabled
            onToggled: result.window.general.scanNotificationsEnabled = checked
        }
    }
    FormRow {
        visible: result.settingId === "autoupdate"
        separator: false
        label: qsTr("Automatically check for updates")
        FormSwitch {
            Accessible.name: qsTr("Automatically check for updates")
            checked: result.window.general.autoCheck
            onToggled: result.window.general.autoCheck = checked
        }
    }
    FormRow {
        visible: result.settingId === "ai"
        separator: false
        label: qsTr("Enable AI Explanations")
        FormSwitch {
            Accessible.name: qsTr("Enable AI Explanations")
            checked: result.window.ai.enabled
            onToggled: result.window.ai.enabled = checked
        }
    }
    FormRow {
        visible: result.settingId === "apikey" || result.settingId === "version"
        separator: false
        Text {
            objectName: "resultValue_" + result.settingId
            text: result.settingId === "apikey" ? result.window.apiKeyResultText : result.window.versionText
            textFormat: Text.PlainText
            font.family: "monospace"
            font.pixelSize: Theme.fonts.body.pixelSize
            color: Theme.colors.secondaryText
        }
    }
    FormRow {
        visible: result.settingId === "directupdate"
        separator: false
        FormButton {
            objectName: "resultCheckUpdates"
            title: qsTr("Check for Updates…")
            symbolName: "arrow.triangle.2.circlepath"
            busy: result.window.updater !== null && result.window.updater.checking
            onClicked: result.window.checkForUpdates()
        }
    }
    // The check's outcome shows here, where it was asked for.
    Item {
        objectName: "resultUpdateStatus"
        Layout.fillWidth: true
        visible: result.settingId === "directupdate" && result.window.updater !== null
                 && result.window.updater.statusText.length > 0
        implicitHeight: updateStatus.implicitHeight + 12

        StatusLine {
            id: updateStatus
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            text: result.window.updater !== null ? result.window.updater.statusText : ""
            kind: result.window.updater !== null && result.window.updater.statusKind.length > 0
                  ? result.window.updater.statusKind : "info"
        }
    }
    FormRow {
        visible: result.settingId === "directupdate" && result.window.updater !== null
                 && result.window.updater.updateAvailable
        separator: false
        FormButton {
            objectName: "resultOpenDownloadPage"
            look: "plain"
            title: qsTr("Open Download Page")
            external: true
            onClicked: result.window.updater.openDownloadPage()
        }
    }
    FormRow {
        verticalPadding: 4
        FormButton {
            objectName: "openIn_" + result.settingId
            look: "plain"
            title: result.openInLabel
            symbolName: "arrow.right.circle"
            tint: Theme.colors.blue
            labelFont: Theme.fonts.caption
            onClicked: result.window.openTab(result.tab)
        }
    }
}
