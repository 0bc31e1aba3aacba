import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Settings

// The General tab: language, appearance and theme; the scanning switches;
// the criteria check; the reset to defaults.
Item {
    id: tab

    property GeneralSettingsModel model

    FormPage {
        anchors.fill: parent

        FormSection {
            objectName: "appearanceSection"
            header: qsTr("Appearance")

            FormRow {
                label: qsTr("Language")
                separator: false
                FormPicker {
                    label: qsTr("Language")
                    objectName: "languagePicker"
                    model: tab.model.languageOptions
                    currentIndex: tab.model.languageIndex
                    onActivated: (index) => tab.model.language = valueAt(index)
                }
            }
            FormRow {
                label: qsTr("Appearance")
                FormPicker {
                    label: qsTr("Appearance")
                    objectName: "appearancePicker"
                    model: tab.model.appearanceOptions
                    currentIndex: tab.model.appearanceIndex
                    onActivated: (index) => tab.model.appearance = valueAt(index)
                }
            }
            FormRow {
                label: qsTr("Theme")
                FormPicker {
                    label: qsTr("Theme")
                    objectName: "designThemePicker"
                    model: tab.model.designThemeOptions
                    currentIndex: tab.model.designThemeIndex
                    onActivated: (index) => tab.model.designTheme = valueAt(index)
                }
            }
        }

        FormSection {
            objectName: "scanningSection"
            header: qsTr("Scanning")

            FormRow {
                label: qsTr("Accessibility Nutrition Labels")
                separator: false
                FormSwitch {
                    objectName: "nutritionSwitch"
                    Accessible.name: qsTr("Accessibility Nutrition Labels")
                    checked: tab.model.nutritionEnabled
                    onToggled: tab.model.nutritionEnabled = checked
                }
            }
            FormRow {
                label: qsTr("Scan completion notifications")
                FormSwitch {
                    objectName: "notificationsSwitch"
                    Accessible.name: qsTr("Scan completion notifications")
                    checked: tab.model.scanNotificationsEnabled
                    onToggled: tab.model.scanNotificationsEnabled = checked
                }
            }
        }

        FormSection {
            objectName: "criteriaSection"
            header: qsTr("Compliance Criteria")

            FormRow {
                label: qsTr("Automatically check for updates")
                separator: false
                FormSwitch {
                    objectName: "autoCheckSwitch"
                    Accessible.name: qsTr("Automatically check for updates")
                    checked: tab.model.autoCheck
                    onToggled: tab.model.autoCheck = checked
                }
            }
            FormRow {
                label: qsTr("Criteria Version")
                Text {
                    objectName: "criteriaVersion"
                    text: tab.model.criteriaVersion
                    textFormat: Text.PlainText
                    font: Theme.fonts.body
                    color: Theme.colors.secondaryText
                }
            }
            FormRow {
                FormButton {
                    objectName: "checkCriteriaButton"
                    title: qsTr("Check for criteria updates")
                    busy: tab.model.isChecking
                    onClicked: tab.model.checkCriteriaUpdates()
                }
            }
            Item {
                objectName: "criteriaStatus"
                Layout.fillWidth: true
                visible: tab.model.statusMessage.length > 0
                implicitHeight: criteriaStatus.implicitHeight + 12

                StatusLine {
                    id: criteriaStatus
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    text: tab.model.statusMessage
                    kind: tab.model.statusIsSuccess ? "success" : "error"
                }
            }
        }

        FormSection {
            objectName: "resetSection"

            FormRow {
                separator: false
                FormButton {
                    objectName: "resetButton"
                    title: qsTr("Reset to Defaults")
                    symbolName: "arrow.counterclockwise"
                    destructive: true
                    onClicked: tab.model.requestReset()
                }
            }
        }
    }

    AlertDialog {
        objectName: "restartAlert"
        title: qsTr("Restart Required")
        message: qsTr("Restart Quorvane to apply the language change.")
        acceptTitle: qsTr("Restart Now")
        rejectTitle: qsTr("Later")
        destructive: true
        visible: tab.model.showRestartAlert
        onAcceptChosen: tab.model.restartNow()
        onClosed: if (tab.model.showRestartAlert) tab.model.restartLater()
    }

    AlertDialog {
        objectName: "resetConfirm"
        title: qsTr("Reset All Settings?")
        message: qsTr("Language, theme, scanning options, and AI settings will return to their defaults.") + " "
                 + qsTr("Your scan history is not affected.")
        acceptTitle: qsTr("Reset")
        rejectTitle: qsTr("Later")
        destructive: true
        visible: tab.model.showResetConfirm
        onAcceptChosen: tab.model.confirmReset()
        onClosed: if (tab.model.showResetConfirm) tab.model.cancelReset()
    }
}
