import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.MainViews

// The criteria status popover's content: the installed pack, the newer one
// when the feed offers it, when the feed was last asked, what the newer
// pack changes, the last status line and the install action.
Item {
    id: view
    objectName: "criteriaStatusPopoverView"

    required property CriteriaCheck criteria

    readonly property CriteriaStatusPopoverModel status: CriteriaStatusPopoverModel {
        criteria: view.criteria
    }
    readonly property color dividerColor: Theme.colors.adaptiveOverlay(0.12, 0.1)

    // 340 wide with the popover's padding of 16.
    implicitWidth: 308
    implicitHeight: body.implicitHeight

    ColumnLayout {
        id: body
        width: parent.width
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon {
                objectName: "criteriaStatusSymbol"
                Layout.alignment: Qt.AlignVCenter
                symbolName: view.status.symbol
                color: view.status.tint === "amber" ? Theme.colors.amberForScheme : Theme.colors.successText
                size: 18
            }
            Text {
                objectName: "criteriaStatusTitle"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: view.status.title
                textFormat: Text.PlainText
                font: Theme.fonts.headline
                color: Theme.colors.primaryText
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: view.dividerColor
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            FactRow {
                objectName: "criteriaCurrentVersion"
                label: qsTr("Current version")
                value: view.status.currentVersion
            }
            FactRow {
                objectName: "criteriaLastChecked"
                visible: view.status.lastChecked.length > 0
                label: qsTr("Last checked")
                value: view.status.lastChecked
            }
            FactRow {
                objectName: "criteriaAvailableVersion"
                visible: view.status.availableVersion.length > 0
                label: qsTr("Available version")
                value: view.status.availableVersion
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: view.dividerColor
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Text {
                Layout.fillWidth: true
                text: qsTr("What changed")
                textFormat: Text.PlainText
                font.family: Theme.fonts.footnote.family
                font.pixelSize: Theme.fonts.footnote.pixelSize
                font.weight: Font.DemiBold
                color: Theme.colors.primaryText
            }
            Text {
                objectName: "criteriaChangelog"
                Layout.fillWidth: true
                // The feed's own text: shown as written, never as markup.
                text: view.status.changelog
                textFormat: Text.PlainText
                font: Theme.fonts.caption
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }

        Text {
            objectName: "criteriaStatusMessage"
            Layout.fillWidth: true
            visible: view.status.hasStatusMessage
            text: view.status.statusMessage
            textFormat: Text.PlainText
            font: Theme.fonts.caption
            color: view.status.statusIsSuccess ? Theme.colors.successText : Theme.colors.errorText
            wrapMode: Text.Wrap
        }

        RowLayout {
            objectName: "criteriaChecking"
            visible: view.status.action === "checking"
            spacing: 6
            Spinner {
                size: 12
            }
            Text {
                text: qsTr("Checking…")
                textFormat: Text.PlainText
                font: Theme.fonts.caption
                color: Theme.colors.secondaryText
            }
        }

        TintedButton {
            objectName: "criteriaInstall"
            visible: view.status.action === "install" || view.status.action === "installing"
            enabled: view.status.action === "install"
            busy: view.status.action === "installing"
            title: view.status.action === "installing" ? qsTr("Installing…") : qsTr("Install Update")
            tint: Theme.colors.accent
            prominent: true
            onClicked: view.status.install()
        }
    }


    component FactRow: RowLayout {
        id: fact
        property string label
        property string value
        Layout.fillWidth: true
        spacing: 8
        Text {
            text: fact.label
            textFormat: Text.PlainText
            font: Theme.fonts.footnote
            color: Theme.colors.secondaryText
        }
        Item {
            Layout.fillWidth: true
        }
        Text {
            Layout.maximumWidth: 200
            text: fact.value
            textFormat: Text.PlainText
            font: Theme.fonts.footnote
            color: Theme.colors.primaryText
            elide: Text.ElideMiddle
            horizontalAlignment: Text.AlignRight
        }
    }
}
