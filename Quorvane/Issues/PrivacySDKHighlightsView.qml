pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Issues

// The readiness findings on required-reason APIs and on privacy-manifest
// or tracking consistency: two counters and the first three lines of each
// group. Nothing at all when neither group has a line.
GlassCard {
    id: card

    property PrivacyViewsModel model
    readonly property privacyHighlights highlights: model.highlights

    objectName: "privacy-sdk-highlights"
    style: "document"
    visible: highlights.shown

    component Counter: Rectangle {
        id: counter
        property string symbolName
        property string text
        property int count
        readonly property color tint: count > 0 ? Theme.colors.amberForScheme : Theme.colors.successText
        implicitWidth: counterRow.implicitWidth + 16
        implicitHeight: counterRow.implicitHeight + 8
        radius: height / 2
        color: Tones.alpha(tint, 0.12)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        RowLayout {
            id: counterRow
            anchors.centerIn: parent
            spacing: 4
            SymbolIcon {
                symbolName: counter.symbolName
                color: counter.tint
                size: Theme.fonts.caption.pixelSize + 1
            }
            StyledText {
                text: counter.text
                textStyle: "caption"
                weight: Font.DemiBold
                color: counter.tint
            }
        }
    }

    component Group: ColumnLayout {
        id: group
        property string heading
        property var lines: []
        readonly property int count: lineRepeater.count
        Layout.fillWidth: true
        spacing: 4
        StyledText {
            text: group.heading
            textStyle: "caption"
            weight: Font.DemiBold
            color: Theme.colors.secondaryText
        }
        Repeater {
            id: lineRepeater
            model: group.lines
            delegate: StyledText {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                textStyle: "subheadline"
                wrapMode: Text.Wrap
            }
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        RowLayout {
            spacing: 8
            SymbolIcon {
                symbolName: "sparkles"
                color: Theme.colors.info
                size: Theme.fonts.headline.pixelSize + 2
            }
            StyledText {
                text: qsTr("Privacy & SDK compliance highlights")
                textStyle: "headline"
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Counter {
                objectName: "requiredReasonCounter"
                symbolName: "key.viewfinder"
                text: card.highlights.requiredReasonText
                count: card.highlights.requiredReasonCount
            }
            Counter {
                objectName: "trackingCounter"
                symbolName: "eye.trianglebadge.exclamationmark"
                text: card.highlights.trackingText
                count: card.highlights.trackingCount
            }
        }
        Group {
            objectName: "requiredReasonGroup"
            visible: count > 0
            heading: qsTr("Required Reason API")
            lines: card.highlights.requiredReasonLines
        }
        Group {
            objectName: "trackingGroup"
            visible: count > 0
            heading: qsTr("Tracking / manifest consistency")
            lines: card.highlights.trackingLines
        }
    }
}
