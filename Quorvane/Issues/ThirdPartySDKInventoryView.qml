pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Issues

// Every SDK of another vendor found in the build, the riskiest first: name,
// version, kind, privacy manifest and risk. More than ten start folded
// behind the header.
GlassCard {
    id: card

    property PrivacyViewsModel model

    readonly property var columnWidths: [200, 100, 90, 80, 112]

    objectName: "third-party-sdk-inventory"
    style: "document"

    ColumnLayout {
        width: parent.width
        spacing: 16

        SectionHeaderButton {
            objectName: "sdkInventoryHeader"
            Layout.fillWidth: true
            symbolName: "list.bullet.rectangle"
            title: qsTr("Third-Party SDK Inventory")
            count: card.model.inventoryCount
            chevronRotation: card.model.inventoryExpanded ? 0 : -90
            Accessible.name: qsTr("Third-Party SDK Inventory") + ", " + card.model.inventoryCount + " "
                             + qsTr("SDKs")
            onClicked: card.model.inventoryExpanded = !card.model.inventoryExpanded
        }

        Flickable {
            objectName: "sdkInventoryTable"
            visible: card.model.showsInventoryTable
            Layout.fillWidth: true
            implicitHeight: table.implicitHeight
            contentWidth: Math.max(width, table.implicitWidth)
            contentHeight: table.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            clip: true
            opacity: visible ? 1 : 0
            Behavior on opacity {
                enabled: !Motion.reduceMotion
                NumberAnimation { duration: Motion.duration(180) }
            }

            ColumnLayout {
                id: table
                width: Math.max(parent.width, implicitWidth)
                spacing: 0

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: headerRow.implicitHeight + 16
                    color: Tones.alpha(Theme.colors.secondaryText, 0.1)
                    Accessible.ignored: true
                    RowLayout {
                        id: headerRow
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        spacing: 12
                        Repeater {
                            model: [qsTr("SDK Name"), qsTr("Version"), qsTr("Type"),
                                    qsTr("Manifest"), qsTr("Risk")]
                            delegate: StyledText {
                                required property string modelData
                                required property int index
                                Layout.preferredWidth: card.columnWidths[index]
                                Layout.minimumWidth: index === 0 ? 80 : card.columnWidths[index] * 0.7
                                Layout.fillWidth: index === 0
                                horizontalAlignment: index >= 3 ? Text.AlignHCenter : Text.AlignLeft
                                text: modelData
                                textStyle: "caption"
                                weight: Font.DemiBold
                                color: Theme.colors.secondaryText
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
                Repeater {
                    model: card.model.inventory
                    delegate: Rectangle {
                        id: sdkRow
                        required property string sdkId
                        required property string name
                        required property string version
                        required property string type
                        required property bool hasManifest
                        required property string manifestLabel
                        required property string riskIcon
                        required property string riskStatus
                        required property string riskText
                        objectName: "sdkRow-" + sdkId
                        Layout.fillWidth: true
                        implicitHeight: Math.max(dataRow.implicitHeight + 16, 40)
                        color: Tones.alpha(Theme.colors.secondaryText, 0.03)
                        Accessible.role: Accessible.Row
                        Accessible.name: name + ", " + version + ", " + type + ", " + manifestLabel + ", " + riskText
                        Rectangle {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: 1
                            color: Tones.alpha(Theme.colors.secondaryText, 0.08)
                        }
                        RowLayout {
                            id: dataRow
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            spacing: 12
                            StyledText {
                                Layout.preferredWidth: card.columnWidths[0]
                                Layout.minimumWidth: 80
                                Layout.fillWidth: true
                                text: sdkRow.name
                                textStyle: "subheadline"
                                elide: Text.ElideMiddle
                            }
                            StyledText {
                                Layout.preferredWidth: card.columnWidths[1]
                                Layout.minimumWidth: card.columnWidths[1] * 0.7
                                text: sdkRow.version
                                textStyle: "subheadline"
                                color: Theme.colors.secondaryText
                                elide: Text.ElideMiddle
                            }
                            StyledText {
                                Layout.preferredWidth: card.columnWidths[2]
                                Layout.minimumWidth: card.columnWidths[2] * 0.7
                                text: sdkRow.type
                                textStyle: "caption"
                                color: Theme.colors.secondaryText
                                elide: Text.ElideRight
                            }
                            Item {
                                Layout.preferredWidth: card.columnWidths[3]
                                Layout.minimumWidth: card.columnWidths[3] * 0.7
                                implicitHeight: manifestIcon.implicitHeight
                                SymbolIcon {
                                    id: manifestIcon
                                    anchors.centerIn: parent
                                    symbolName: sdkRow.hasManifest ? "checkmark.circle.fill" : "xmark.circle.fill"
                                    color: sdkRow.hasManifest ? Theme.colors.successText : Theme.colors.error
                                    size: Theme.fonts.subheadline.pixelSize + 2
                                }
                            }
                            Item {
                                Layout.preferredWidth: card.columnWidths[4]
                                Layout.minimumWidth: riskBadge.implicitWidth
                                implicitHeight: riskBadge.implicitHeight
                                CapsuleBadge {
                                    id: riskBadge
                                    objectName: "riskBadge"
                                    anchors.centerIn: parent
                                    symbolName: sdkRow.riskIcon
                                    text: sdkRow.riskText
                                    tint: sdkRow.riskStatus === "error" ? Theme.colors.errorText
                                        : sdkRow.riskStatus === "warning" ? Theme.colors.warningText
                                        : sdkRow.riskStatus === "success" ? Theme.colors.successText
                                        : Theme.colors.info
                                    verticalPadding: 3
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
