import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation

// "Report exported": the short-lived confirmation of a PDF export.
Item {
    id: toast
    objectName: "exportSuccessToast"

    required property ResultsScreenState screenState

    implicitHeight: row.implicitHeight + 16
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Report exported")

    // The shadow, offset 4 down.
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        radius: 12
        color: Tones.alpha(Theme.colors.green, Theme.dark ? 0.18 : 0.08)
        opacity: 0.6
    }
    TintedPanel {
        id: panel
        anchors.fill: parent
        tint: Theme.colors.green
        fillDark: 0.11
        fillLight: 0.07
        strokeDark: 0.28
        strokeLight: 0.18
        // Opaque under the tint, so the toast reads over any background.
        Rectangle {
            z: -1
            anchors.fill: parent
            radius: panel.radius
            color: Theme.dark ? Qt.rgba(0.1, 0.11, 0.12, 0.92) : Qt.rgba(1, 1, 1, 0.92)
        }
    }
    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 8
        SymbolIcon {
            symbolName: "doc.richtext.fill"
            color: Theme.colors.successText
            size: Theme.fonts.body.pixelSize + 3
        }
        StyledText {
            Layout.fillWidth: true
            text: qsTr("Report exported")
            textStyle: "subheadline"
            weight: Font.DemiBold
            elide: Text.ElideRight
        }
    }
}
