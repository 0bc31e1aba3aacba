import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.MainViews

// The About panel's content (its sheet gives the 24-point margin of the
// 420 × 340 panel): the app, its version and channel, the installed
// criteria with a check that installs a newer pack, the app's own update
// check and "OK" at the bottom.
Item {
    id: about
    objectName: "about-view"

    required property AboutPanelModel model
    signal closeRequested()
    signal checkForUpdatesRequested()

    implicitWidth: 372
    // 340 with the sheet's margins; a status line too long for that makes
    // the panel grow rather than cut it.
    implicitHeight: Math.max(292, content.implicitHeight)
    width: implicitWidth
    height: implicitHeight

    // Return answers "OK" while the panel is on screen.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: about.visible
        onActivated: okButton.clicked()
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        spacing: 24

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: false
            spacing: 12

            Image {
                objectName: "aboutIcon"
                source: "qrc:/qt/qml/Quorvane/app-icon.png"
                sourceSize.width: 128
                sourceSize.height: 128
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
                Accessible.ignored: true
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 4
                Text {
                    objectName: "aboutTitle"
                    Layout.fillWidth: true
                    text: qsTr("Quorvane")
                    textFormat: Text.PlainText
                    font.family: Theme.fonts.title2.family
                    font.pixelSize: Theme.fonts.title2.pixelSize
                    font.weight: Font.Bold
                    color: Theme.colors.primaryText
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    objectName: "aboutVersion"
                    Layout.fillWidth: true
                    text: about.model.versionLine
                    textFormat: Text.PlainText
                    font: Theme.fonts.subheadline
                    color: Theme.colors.secondaryText
                }
                Text {
                    objectName: "aboutChannel"
                    Layout.fillWidth: true
                    text: qsTr("Direct")
                    textFormat: Text.PlainText
                    font: Theme.fonts.caption
                    color: Theme.colors.secondaryText
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: false
            spacing: 8

            RowLayout {
                spacing: 6
                Text {
                    text: qsTr("Criteria version")
                    textFormat: Text.PlainText
                    font.family: Theme.fonts.subheadline.family
                    font.pixelSize: Theme.fonts.subheadline.pixelSize
                    font.weight: Font.Medium
                    color: Theme.colors.secondaryText
                }
                Text {
                    objectName: "aboutCriteriaVersion"
                    text: about.model.criteriaVersion
                    textFormat: Text.PlainText
                    font.family: Theme.fonts.subheadline.family
                    font.pixelSize: Theme.fonts.subheadline.pixelSize
                    font.weight: Font.Medium
                    color: Theme.colors.primaryText
                }
            }

            LinkButton {
                objectName: "about-check-criteria-updates-button"
                enabled: !about.model.isChecking
                busy: about.model.isChecking
                symbolName: "arrow.clockwise"
                title: about.model.isChecking ? qsTr("Checking…") : qsTr("Check for criteria updates")
                onClicked: about.model.checkCriteria()
            }

            Text {
                objectName: "about-status-message"
                Layout.fillWidth: true
                visible: about.model.hasMessage
                text: about.model.message
                textFormat: Text.PlainText
                font: Theme.fonts.caption
                color: about.model.messageSuccess ? Theme.colors.success : Theme.colors.error
                wrapMode: Text.Wrap
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                implicitHeight: 1
                color: Theme.colors.adaptiveOverlay(0.12, 0.1)
            }

            LinkButton {
                objectName: "about-check-app-updates-button"
                symbolName: "arrow.triangle.2.circlepath"
                title: qsTr("Check for Updates…")
                onClicked: about.checkForUpdatesRequested()
            }
        }

        // The remaining height lies above the OK row, which ends the panel.
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignBottom
            // Fills the row both ways, so the row takes the height left.
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
            TintedButton {
                id: okButton
                objectName: "about-close-button"
                Layout.alignment: Qt.AlignRight | Qt.AlignBottom
                title: qsTr("OK")
                controlHeight: 26
                leftPadding: 18
                rightPadding: 18
                prominent: true
                onClicked: {
                    about.model.closing()
                    about.closeRequested()
                }
            }
        }

    }

    // A plain button in the accent colour: a symbol (or a spinner) and a title.
    component LinkButton: ControlButton {
        id: link
        implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
        property string title
        property string symbolName
        property bool busy: false
        hoverEnabled: true
        opacity: enabled || busy ? 1 : 0.45
        Accessible.role: Accessible.Button
        Accessible.name: title
        contentItem: RowLayout {
            spacing: 4
            Spinner {
                visible: link.busy
                size: 11
                color: Theme.colors.accent
            }
            SymbolIcon {
                visible: !link.busy
                symbolName: link.symbolName
                color: Theme.colors.accent
                size: 13
            }
            Text {
                text: link.title
                textFormat: Text.PlainText
                font.family: Theme.fonts.subheadline.family
                font.pixelSize: Theme.fonts.subheadline.pixelSize
                font.weight: Font.Medium
                font.underline: link.hovered && link.enabled
                color: Theme.colors.accent
            }
        }
        background: null
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
