import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// The deep checks' readiness gauge: a ring filled to the score, the score
// in it, and the caption and title beside it. No animation.
RowLayout {
    id: badge

    property int score: 100
    property color tint: Theme.colors.success
    property string title

    spacing: 12

    Item {
        implicitWidth: 56
        implicitHeight: 56
        VerdictRing {
            objectName: "scoreGauge"
            anchors.fill: parent
            lineWidth: 6
            progress: Math.min(Math.max(badge.score, 0), 100) / 100
            minimumProgress: 0
            trackColor: Tones.alpha(badge.tint, 0.15)
            arcColor: badge.tint
        }
        StyledText {
            objectName: "scoreText"
            anchors.centerIn: parent
            text: String(badge.score)
            textStyle: "callout"
            weight: Font.Bold
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        StyledText {
            text: qsTr("Submission readiness")
            textStyle: "caption"
            color: Theme.colors.secondaryText
        }
        StyledText {
            objectName: "scoreTitle"
            Layout.fillWidth: true
            text: badge.title
            textStyle: "subheadline"
            weight: Font.DemiBold
            color: badge.tint
            wrapMode: Text.Wrap
        }
    }
}
