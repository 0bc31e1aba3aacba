import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// One recent scan: a dot in the decision's colour and the app's name, and
// below it the score and how long ago the scan was.
ControlButton {
    id: row
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)

    property string name
    // "ready", "risky" or "blocked".
    property string decision
    property string score
    property string age

    readonly property color decisionColor: decision === "blocked" ? Theme.colors.red
                                         : decision === "risky" ? Theme.colors.amberForScheme : Theme.colors.green

    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: Theme.spacing.xs
    // A row of a list: Return opens it too.
    pressesOnReturn: true
    focusRingRadius: Theme.radius.sm
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: name + ", " + score + ", " + age

    background: Rectangle {
        radius: Theme.radius.sm
        color: row.down ? Theme.colors.overlayStrong : row.hovered ? Theme.colors.overlayMedium : "transparent"
    }
    contentItem: ColumnLayout {
        spacing: 2

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            Rectangle {
                implicitWidth: 6
                implicitHeight: 6
                radius: 3
                color: row.decisionColor
            }
            Text {
                Layout.fillWidth: true
                text: row.name
                textFormat: Text.PlainText
                font.family: Theme.fonts.caption.family
                font.pixelSize: Theme.fonts.caption.pixelSize
                font.weight: Font.Medium
                color: Theme.colors.primaryText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            spacing: 4
            Text {
                text: row.score
                textFormat: Text.PlainText
                font: Theme.fonts.caption2
                color: row.decisionColor
            }
            Rectangle {
                implicitWidth: 3
                implicitHeight: 3
                radius: 1.5
                color: Theme.colors.secondaryText
                opacity: 0.65
                Accessible.ignored: true
            }
            Text {
                Layout.fillWidth: true
                text: row.age
                textFormat: Text.PlainText
                font: Theme.fonts.caption2
                color: Theme.colors.secondaryText
                elide: Text.ElideRight
            }
        }
    }
}
