import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Settings

// The About tab: version and distribution, the support bundle, the web
// pages, the update feed with its diagnostics and the update check.
Item {
    id: tab

    property AboutSettingsModel model
    readonly property DirectUpdateController updater: tab.model.updater

    FormPage {
        anchors.fill: parent

        FormSection {
            objectName: "versionSection"

            FormRow {
                label: qsTr("Version")
                separator: false
                Text {
                    objectName: "versionValue"
                    text: tab.model.versionText
                    textFormat: Text.PlainText
                    font.family: "monospace"
                    font.pixelSize: Theme.fonts.body.pixelSize
                    color: Theme.colors.secondaryText
                }
            }
            FormRow {
                label: qsTr("Distribution")
                Text {
                    objectName: "distributionValue"
                    text: tab.model.distribution
                    textFormat: Text.PlainText
                    font.family: "monospace"
                    font.pixelSize: Theme.fonts.body.pixelSize
                    color: Theme.colors.secondaryText
                }
            }
        }

        FormSection {
            objectName: "supportBundleSection"
            header: qsTr("Support Bundle")

            Item {
                Layout.fillWidth: true
                implicitHeight: bundleColumn.implicitHeight + 24

                ColumnLayout {
                    id: bundleColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    anchors.leftMargin: 14
                    spacing: 10

                    Text {
                        Layout.fillWidth: true
                        text: qsTr("The bundle holds app diagnostics only: no archives, reports or API keys.")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.fonts.caption
                        color: Theme.colors.secondaryText
                    }
                    FormButton {
                        objectName: "exportBundleButton"
                        title: qsTr("Export Support Bundle…")
                        symbolName: "shippingbox"
                        busy: tab.model.isExportingSupportBundle
                        onClicked: tab.model.exportSupportBundle()
                    }
                    StatusLine {
                        objectName: "bundleStatus"
                        Layout.fillWidth: true
                        visible: opacity > 0
                        opacity: tab.model.supportBundleStatus.length > 0 ? 1 : 0
                        kind: tab.model.supportBundleSucceeded ? "success" : "error"
                        text: tab.model.supportBundleStatus
                        Behavior on opacity {
                            enabled: !Motion.reduceMotion
                            NumberAnimation { duration: Motion.duration(160); easing.type: Easing.OutQuad }
                        }
                    }
                }
            }
        }

        FormSection {
            objectName: "linksSection"

            FormRow {
                separator: false
                FormButton {
                    objectName: "websiteLink"
                    look: "plain"
                    title: qsTr("Website")
                    external: true
                    onClicked: tab.model.openWebsite()
                }
            }
            FormRow {
                label: qsTr("Update feed")
                labelFillsWidth: false
                Text {
                    objectName: "updateFeedValue"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 320
                    horizontalAlignment: Text.AlignRight
                    text: tab.model.updateFeed
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    font.family: "monospace"
                    font.pixelSize: Theme.fonts.caption.pixelSize + 1
                    color: Theme.colors.secondaryText
                }
            }
            Item {
                Layout.fillWidth: true
                implicitHeight: updateColumn.implicitHeight + 20

                Rectangle {
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.leftMargin: 14
                    anchors.right: parent.right
                    height: 1
                    color: Theme.colors.adaptiveOverlay(0.08, 0.07)
                }

                ColumnLayout {
                    id: updateColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 10
                    anchors.leftMargin: 14
                    spacing: 8

                    Flow {
                        Layout.fillWidth: true
                        spacing: 10

                        FormButton {
                            objectName: "checkUpdatesButton"
                            title: qsTr("Check for Updates…")
                            symbolName: "arrow.triangle.2.circlepath"
                            busy: tab.updater !== null && tab.updater.checking
                            onClicked: tab.model.checkForUpdates()
                        }
                        FormButton {
                            objectName: "copyDiagnosticsButton"
                            title: qsTr("Copy Update Diagnostics")
                            symbolName: "doc.on.doc"
                            onClicked: tab.model.copyUpdateDiagnostics()
                        }
                    }
                    StatusLine {
                        objectName: "updateStatus"
                        Layout.fillWidth: true
                        visible: tab.updater !== null && tab.updater.statusText.length > 0
                        kind: tab.updater !== null && tab.updater.statusKind.length > 0 ? tab.updater.statusKind : "info"
                        text: tab.updater !== null ? tab.updater.statusText : ""
                    }
                    FormButton {
                        objectName: "openDownloadPage"
                        visible: tab.updater !== null && tab.updater.updateAvailable
                        look: "plain"
                        title: qsTr("Open Download Page")
                        external: true
                        onClicked: tab.updater.openDownloadPage()
                    }
                    StatusLine {
                        objectName: "diagnosticsCopied"
                        Layout.fillWidth: true
                        visible: opacity > 0
                        opacity: tab.model.copiedDiagnostics ? 1 : 0
                        kind: "success"
                        text: qsTr("Update diagnostics copied")
                        Behavior on opacity {
                            enabled: !Motion.reduceMotion
                            NumberAnimation { duration: Motion.duration(160); easing.type: Easing.OutQuad }
                        }
                    }
                }
            }
            FormRow {
                FormButton {
                    objectName: "supportLink"
                    look: "plain"
                    title: qsTr("Support")
                    external: true
                    onClicked: tab.model.openSupport()
                }
            }
            FormRow {
                FormButton {
                    objectName: "privacyLink"
                    look: "plain"
                    title: qsTr("Privacy Policy")
                    external: true
                    onClicked: tab.model.openPrivacyPolicy()
                }
            }
        }
    }
}
