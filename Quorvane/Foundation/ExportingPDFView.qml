import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import QuorvaneDesignSystem
import Quorvane.Foundation

// The card shown while a PDF report is written: a turning ring around a
// document, a title, a subtitle and a bar that fills once. Everything it
// shows is fixed; the ring turns with the clock, once every 1.5 s.
GlassCard {
    id: card
    objectName: "exportingPDFView"

    // Fill of the bar, 0 to 1: set to 1 once the card is first shown.
    property real progress: 0
    // The ring's angle in degrees, from the clock (0 under Reduce Motion).
    property real angle: 0

    function clockAngle(): real {
        if (Motion.reduceMotion)
            return 0
        // Seconds since 1 January 2001, UTC: every card turns in step.
        return ((Date.now() / 1000 - 978307200) % 1.5) / 1.5 * 360
    }

    style: "liquid"
    cornerRadius: 24
    material: "ultraThin"
    emphasized: false
    contentPadding: 24

    Behavior on progress {
        enabled: !Motion.reduceMotion
        NumberAnimation { duration: Motion.duration(2000); easing.type: Easing.InOutQuad }
    }

    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Exporting PDF...")
    Accessible.description: qsTr("Generating PDF report")

    Component.onCompleted: {
        card.angle = card.clockAngle()
        card.progress = 1
    }

    Timer {
        interval: 33
        repeat: true
        running: card.visible && !Motion.reduceMotion
        onTriggered: card.angle = card.clockAngle()
    }

    ColumnLayout {
        width: parent.width
        spacing: 24

        Item {
            id: ring
            objectName: "exportingRing"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            implicitWidth: 64
            implicitHeight: 64

            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.15)
                    strokeWidth: 3
                    fillColor: "transparent"
                    capStyle: ShapePath.FlatCap
                    PathAngleArc {
                        centerX: 32; centerY: 32
                        radiusX: 30.5; radiusY: 30.5
                        startAngle: 0; sweepAngle: 360
                    }
                }
                ShapePath {
                    strokeColor: Theme.colors.accent
                    strokeWidth: 3
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathAngleArc {
                        centerX: 32; centerY: 32
                        radiusX: 30.5; radiusY: 30.5
                        startAngle: card.angle
                        sweepAngle: 0.7 * 360
                    }
                }
            }
            SymbolIcon {
                anchors.centerIn: parent
                symbolName: "doc.fill"
                color: Theme.colors.accent
                size: 20
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 24
            spacing: 8

            Text {
                objectName: "exportingTitle"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Exporting PDF...")
                textFormat: Text.PlainText
                font: Theme.fonts.headline
                color: Theme.colors.primaryText
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Generating PDF report")
                textFormat: Text.PlainText
                font: Theme.fonts.subheadline
                color: Theme.colors.secondaryText
            }
            Item {
                objectName: "exportingBar"
                Layout.fillWidth: true
                Layout.topMargin: 4
                implicitHeight: 4

                Rectangle {
                    anchors.fill: parent
                    radius: 2
                    color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.15)
                }
                Rectangle {
                    objectName: "exportingBarFill"
                    width: parent.width * card.progress
                    height: parent.height
                    radius: 2
                    color: Theme.colors.accent
                }
            }
        }
    }
}
