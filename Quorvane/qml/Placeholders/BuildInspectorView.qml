import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The "Build Info" sheet's content. (Placeholder: the build inspector gives
// it its Identity, Build Details and Composition sections.)
Item {
    id: inspector
    objectName: "buildInspector"

    property ResultsScreenModel screen
    readonly property var identity: screen ? screen.build.identity ?? {} : {}

    signal closeRequested()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing.xl
        spacing: Theme.spacing.md

        Text {
            text: Strings.text("Build Info")
            textFormat: Text.PlainText
            font: Theme.fonts.title3
            color: Theme.colors.primaryText
        }
        Repeater {
            model: [inspector.identity.bundleName, inspector.identity.bundleIdentifier,
                    inspector.identity.version, inspector.identity.build].filter(value => value && value.length > 0)
            delegate: Text {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                textFormat: Text.PlainText
                font: Theme.fonts.subheadline
                color: Theme.colors.primaryText
                elide: Text.ElideMiddle
            }
        }
        Item { Layout.fillHeight: true }
        PrimaryButton {
            objectName: "buildInspectorClose"
            title: Strings.text("Close")
            onClicked: inspector.closeRequested()
        }
    }
}
