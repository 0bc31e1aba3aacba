import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem

// A row of a form section: a label on the leading side and the row's
// controls on the trailing side (the row's children), with a hairline
// above every row but the first.
Item {
    id: row

    property string label
    property bool separator: true
    property real verticalPadding: 8
    default property alias controls: trailing.data
    // The label takes what the controls leave; false lets the controls
    // take it instead.
    property bool labelFillsWidth: true

    Layout.fillWidth: true
    implicitHeight: Math.max(36, Math.max(labelText.implicitHeight, trailing.implicitHeight) + 2 * verticalPadding)

    Rectangle {
        objectName: "rowSeparator"
        visible: row.separator
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.right: parent.right
        height: 1
        color: Theme.colors.adaptiveOverlay(0.08, 0.07)
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 12
        spacing: 12

        Text {
            id: labelText
            objectName: "rowLabel"
            Layout.fillWidth: row.labelFillsWidth
            visible: row.label.length > 0
            text: row.label
            textFormat: Text.PlainText
            font: Theme.fonts.body
            color: Theme.colors.primaryText
            elide: Text.ElideRight
        }
        RowLayout {
            id: trailing
            // Without a label the controls start at the leading edge.
            Layout.fillWidth: row.label.length === 0
            // Flags of distinct bits, added (which the QML compiler compiles).
            Layout.alignment: row.label.length === 0 ? Qt.AlignLeft + Qt.AlignVCenter : Qt.AlignRight + Qt.AlignVCenter
            spacing: 8
        }
    }
}
