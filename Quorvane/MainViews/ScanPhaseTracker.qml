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
    readonly property var rows: MainViews.trackerRows(percent, Theme.dark)

    spacing: 8

    function tintOf(name) {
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
            required property var modelData
            readonly property color tint: tracker.tintOf(modelData.tint) // qmllint disable unqualified
            objectName: "trackerRow" + modelData.id
            property string state_: modelData.state
            x: 12
            width: tracker.width - 24 // qmllint disable unqualified
            spacing: 8
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.title
            Accessible.description: modelData.accessibilityValue

            Rectangle {
                objectName: "trackerBadge"
                implicitWidth: 24
                implicitHeight: 24
                radius: 12
                color: Qt.rgba(row.tint.r, row.tint.g, row.tint.b, row.modelData.fillOpacity)
                Accessible.ignored: true
                Behavior on color {
                    enabled: !Motion.reduceMotion
                    ColorAnimation { duration: Motion.duration(250); easing.type: Easing.InOutQuad }
                }
                StateSymbol {
                    anchors.centerIn: parent
                    symbolName: row.modelData.symbol
                    // A mark of its own: it reads on its badge in every theme.
                    color: Theme.colors.legible(row.tint, parent.color, 3)
                    size: 13
                }
            }
            Text {
                objectName: "trackerTitle"
                Layout.fillWidth: true
                text: row.modelData.title
                textFormat: Text.PlainText
                font.family: Theme.fonts.subheadline.family
                font.pixelSize: Theme.fonts.subheadline.pixelSize
                font.weight: row.modelData.semibold ? Font.DemiBold : Font.Normal
                color: row.modelData.secondaryTitle ? Theme.colors.secondaryText : Theme.colors.primaryText
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(Theme.fonts.subheadline.pixelSize * 0.8)
                Accessible.ignored: true
            }
            Spinner {
                objectName: "trackerSpinner"
                visible: row.modelData.state === "active" && !Motion.reduceMotion
                size: 13
            }
        }
    }
}
