pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.MainViews

// The six coarse phases of a scan, each done, active or pending for the
// card's percentage.
Column {
    id: tracker
    objectName: "scanPhaseTracker"

    property int percent: 0
    readonly property ScanPhaseRows rows: ScanPhaseRows {
        percent: tracker.percent
        dark: Theme.dark
    }

    spacing: 8

    function tintOf(name: string): color {
        if (name === "successText")
            return Theme.colors.successText
        if (name === "accent")
            return Theme.colors.accent
        const c = Theme.colors.secondaryText
        return Qt.rgba(c.r, c.g, c.b, c.a * 0.45)
    }

    Repeater {
        model: tracker.rows

        RowLayout {
            id: row
            required property int phaseId
            required property string title
            required property string symbol
            required property string phaseState
            required property string tint
            required property real fillOpacity
            required property bool semibold
            required property bool secondaryTitle
            required property string accessibilityValue
            readonly property color tintColor: tracker.tintOf(tint)
            objectName: "trackerRow" + phaseId
            property string state_: phaseState
            x: 12
            width: tracker.width - 24
            spacing: 8
            Accessible.role: Accessible.StaticText
            Accessible.name: title
            Accessible.description: accessibilityValue

            Rectangle {
                id: badge
                objectName: "trackerBadge"
                implicitWidth: 24
                implicitHeight: 24
                radius: 12
                color: Qt.rgba(row.tintColor.r, row.tintColor.g, row.tintColor.b, row.fillOpacity)
                Accessible.ignored: true
                Behavior on color {
                    enabled: !Motion.reduceMotion
                    ColorAnimation { duration: Motion.duration(250); easing.type: Easing.InOutQuad }
                }
                StateSymbol {
                    anchors.centerIn: parent
                    symbolName: row.symbol
                    // A mark of its own: it reads on its badge in every theme.
                    color: Theme.colors.legible(row.tintColor, badge.color, 3)
                    size: 13
                }
            }
            Text {
                objectName: "trackerTitle"
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                font.family: Theme.fonts.subheadline.family
                font.pixelSize: Theme.fonts.subheadline.pixelSize
                font.weight: row.semibold ? Font.DemiBold : Font.Normal
                color: row.secondaryTitle ? Theme.colors.secondaryText : Theme.colors.primaryText
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(Theme.fonts.subheadline.pixelSize * 0.8)
                Accessible.ignored: true
            }
            Spinner {
                objectName: "trackerSpinner"
                visible: row.phaseState === "active" && !Motion.reduceMotion
                size: 13
            }
        }
    }
}
