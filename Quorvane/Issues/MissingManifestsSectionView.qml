pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Issues

// The frameworks and bundles whose privacy manifest is missing, one row
// each, as the scan names them.
GlassCard {
    id: card

    property PrivacyViewsModel model

    objectName: "missing-manifests-section"
    style: "document"

    ColumnLayout {
        width: parent.width
        spacing: 16

        RowLayout {
            spacing: 8
            Accessible.role: Accessible.Heading
            Accessible.name: qsTr("Missing Manifests") + ", " + card.model.missingManifests.length + " "
                             + qsTr("Count")
            SymbolIcon {
                symbolName: "exclamationmark.triangle.fill"
                color: Theme.colors.amberForScheme
                size: Theme.fonts.headline.pixelSize + 2
            }
            StyledText {
                text: qsTr("Missing Manifests")
                textStyle: "headline"
            }
            StyledText {
                text: "(" + card.model.missingManifests.length + ")"
                textStyle: "subheadline"
                color: Theme.colors.secondaryText
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12
            Repeater {
                model: card.model.missingManifests
                delegate: RowLayout {
                    id: manifestRow
                    required property string modelData
                    Layout.fillWidth: true
                    Layout.leftMargin: 4
                    spacing: 12
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData
                    SymbolIcon {
                        symbolName: "doc.badge.ellipsis"
                        color: Tones.alpha(Theme.colors.amberForScheme, 0.9)
                        size: Theme.fonts.caption.pixelSize + 2
                    }
                    StyledText {
                        Layout.fillWidth: true
                        text: manifestRow.modelData
                        textStyle: "subheadline"
                        wrapMode: Text.WrapAnywhere
                    }
                }
            }
        }
    }
}
