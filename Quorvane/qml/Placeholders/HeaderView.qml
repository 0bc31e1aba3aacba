import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The header: the brand and the product line. (Placeholder: the
// main-window views add the history, language and AI-mode pills.)
Item {
    id: header

    property string currentLanguage
    signal historyTapped()
    signal logoTapped()
    signal languageChosen(string code)

    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        width: parent.width
        spacing: Theme.spacing.md

        AbstractButton {
            id: logo
            objectName: "headerLogo"
            implicitWidth: 52
            implicitHeight: 52
            Accessible.role: Accessible.Button
            Accessible.name: Strings.text("Quorvane")
            onClicked: header.logoTapped()
            contentItem: Image {
                source: "qrc:/qt/qml/Quorvane/app-icon.png"
                sourceSize.width: 104
                sourceSize.height: 104
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
            }
            background: null
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "headerTitle"
                Layout.fillWidth: true
                text: Strings.text("Quorvane")
                textFormat: Text.PlainText
                font: Theme.fonts.titleRounded
                color: Theme.colors.primaryText
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
            Text {
                objectName: "headerSubtitle"
                Layout.fillWidth: true
                text: Strings.text("Release Readiness Scanner")
                textFormat: Text.PlainText
                font: Theme.fonts.subheadline
                color: Theme.colors.secondaryText
                elide: Text.ElideRight
            }
        }
    }
}
