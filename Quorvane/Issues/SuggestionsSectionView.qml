pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Issues

// The scan's suggested fixes, numbered, each shown in full.
GlassCard {
    id: card

    property PrivacyViewsModel model

    objectName: "suggestions-section"
    style: "document"

    ColumnLayout {
        width: parent.width
        spacing: 16

        RowLayout {
            spacing: 8
            Accessible.role: Accessible.Heading
            Accessible.name: qsTr("Suggested Fixes")
            SymbolIcon {
                symbolName: "lightbulb.fill"
                color: Theme.colors.info
                size: Theme.fonts.headline.pixelSize + 2
            }
            StyledText {
                text: qsTr("Suggested Fixes")
                textStyle: "headline"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12
            Repeater {
                model: card.model.suggestions
                delegate: RowLayout {
                    id: suggestion
                    required property string modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 12
                    Accessible.role: Accessible.StaticText
                    Accessible.name: Texts.format(qsTr("Suggestion %d: %@"), [index + 1, modelData])
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: 24
                        implicitHeight: 24
                        radius: 12
                        color: Theme.materialFill(Theme.scheme, "regular")
                        border.width: 1
                        border.color: Tones.alpha(Theme.colors.primaryText, Tones.pick(0.1, 0.1))
                        StyledText {
                            anchors.centerIn: parent
                            text: suggestion.index + 1
                            textStyle: "caption"
                            weight: Font.DemiBold
                            color: Theme.colors.info
                        }
                    }
                    StyledText {
                        Layout.fillWidth: true
                        Layout.topMargin: 3
                        text: suggestion.modelData
                        textStyle: "subheadline"
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
