pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Issues

// The "Build Info" sheet's content: the scanned build in label and value
// rows under Identity, Build Details and Composition. Read-only; the close
// button and Escape ask its owner to close it.
Rectangle {
    id: inspector

    property PrivacyViewsModel model

    signal closeRequested()

    objectName: "build-inspector-view"
    color: Theme.colors.windowBackground
    implicitWidth: 420
    implicitHeight: Math.min(680, column.implicitHeight + 24)

    // Only while it shows: a shortcut of a hidden view would take Escape
    // from every menu and pop-up of the window.
    Shortcut {
        sequence: "Escape"
        enabled: inspector.visible
        onActivated: inspector.closeRequested()
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        // Tab brings what it focuses into view.
        readonly property ScrollReveal focusReveal: ScrollReveal {
            flickable: scroller.contentItem
        }
        // A bar only where there is something to scroll (one with nothing
        // to scroll would take the clicks on its strip).
        ScrollBar.vertical.policy: column.implicitHeight + 24 > availableHeight ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        ColumnLayout {
            id: column
            x: 12
            y: 12
            width: scroller.availableWidth - 24
            spacing: 16

            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 4
                    RowLayout {
                        spacing: 6
                        Accessible.role: Accessible.Heading
                        Accessible.name: qsTr("Build Info")
                        SymbolIcon {
                            symbolName: "info.circle.fill"
                            color: Theme.colors.primaryText
                            size: Theme.fonts.headline.pixelSize + 2
                        }
                        StyledText {
                            text: qsTr("Build Info")
                            textStyle: "headline"
                        }
                    }
                    StyledText {
                        objectName: "inspectorBundleName"
                        visible: text.length > 0
                        Layout.fillWidth: true
                        text: inspector.model.inspectorBundleName
                        textStyle: "subheadline"
                        color: Theme.colors.secondaryText
                        elide: Text.ElideRight
                    }
                }
                ControlButton {
                    id: closeButton
                    objectName: "buildInspectorClose"
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: 28
                    implicitHeight: 28
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Cancel")
                    onClicked: inspector.closeRequested()
                    contentItem: SymbolIcon {
                        symbolName: "xmark.circle.fill"
                        color: closeButton.hovered ? Theme.colors.secondaryText : Theme.colors.tertiaryText
                        size: Theme.fonts.title3.pixelSize + 4
                    }
                    background: Rectangle {
                        radius: width / 2
                        color: "transparent"
                        border.width: 0
                        border.color: Tones.alpha(Theme.colors.accent, 0.6)
                    }
                }
            }

            Repeater {
                model: inspector.model.inspectorSections
                delegate: ColumnLayout {
                    id: section
                    required property string title
                    required property RecordListModel rows
                    objectName: "inspectorSection-" + title
                    Layout.fillWidth: true
                    spacing: 16
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: Tones.alpha(Theme.colors.primaryText, Tones.pick(0.12, 0.1))
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        StyledText {
                            text: section.title
                            textStyle: "caption2"
                            weight: Font.DemiBold
                            font.letterSpacing: 0.5
                            color: Theme.colors.secondaryText
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        Repeater {
                            model: section.rows
                            delegate: RowLayout {
                                id: inspectorRow
                                required property string label
                                required property string value
                                required property bool monospaced
                                required property string valueColor
                                objectName: "inspectorRow-" + label
                                Layout.fillWidth: true
                                spacing: 8
                                // Read as one text: the label, then the value.
                                Accessible.role: Accessible.StaticText
                                Accessible.name: inspectorRow.label
                                Accessible.description: inspectorRow.value
                                StyledText {
                                    Layout.alignment: Qt.AlignTop
                                    Layout.minimumWidth: 80
                                    text: inspectorRow.label
                                    textStyle: "caption"
                                    color: Theme.colors.secondaryText
                                }
                                Item {
                                    Layout.fillWidth: true
                                    Layout.minimumWidth: 4
                                }
                                TextEdit {
                                    objectName: "inspectorValue"
                                    Layout.alignment: Qt.AlignTop
                                    Layout.maximumWidth: column.width - 100
                                    Layout.preferredWidth: Math.min(implicitWidth, column.width - 100)
                                    text: inspectorRow.value
                                    textFormat: TextEdit.PlainText
                                    readOnly: true
                                    selectByMouse: true
                                    wrapMode: TextEdit.Wrap
                                    horizontalAlignment: TextEdit.AlignRight
                                    font.family: inspectorRow.monospaced ? "DejaVu Sans Mono" : Theme.fonts.caption.family
                                    font.pixelSize: Theme.fonts.caption.pixelSize
                                    color: Tones.tone(inspectorRow.valueColor)
                                    selectionColor: Tones.alpha(Theme.colors.accent, 0.35)
                                    selectedTextColor: Theme.colors.primaryText
                                    // At most three lines.
                                    clip: true
                                    Layout.maximumHeight: 3 * Math.ceil(fontMetrics.lineSpacing)
                                    FontMetrics {
                                        id: fontMetrics
                                        font: Theme.fonts.caption
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
