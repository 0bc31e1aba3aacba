import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Results

// "Since last scan": how many issues were fixed and how many are new since
// the previous scan of the same app. With changes it opens the list of both.
ControlButton {
    id: chip
    objectName: "scan-diff-badge"

    required property ResultsScreenModel screen
    readonly property scanDiffValues diff: screen.scanDiff
    readonly property bool hasChanges: diff.hasChanges
    readonly property ResultsScreenState screenState: screen.state

    enabled: hasChanges
    hoverEnabled: hasChanges
    focusPolicy: hasChanges ? Qt.StrongFocus : Qt.NoFocus
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight + 16
    padding: 0
    Accessible.role: hasChanges ? Accessible.Button : Accessible.StaticText
    // "Since last scan, 15 fixed": only the counts there are.
    Accessible.name: hasChanges ? qsTr("Since last scan") + (diff.fixedCount > 0 ? ", " + diff.fixedText : "")
                                  + (diff.newCount > 0 ? ", " + diff.newText : "")
                                : qsTr("Since last scan") + ", " + qsTr("No change since last scan")
    // Never over the popover the chip opened.
    PlainToolTip {
        shown: chip.hasChanges && chip.hovered && !chip.screenState.showScanDiffDetails
        text: qsTr("Show what changed")
    }

    onClicked: chip.screenState.openScanDiffDetails()

    background: Rectangle {
        radius: 12
        color: chip.down ? Theme.colors.overlayStrong
                         : chip.hovered ? Theme.colors.overlayMedium : Theme.materialFill(Theme.scheme, "ultraThin")
        border.width: 1
        border.color: Tones.alpha(Theme.colors.secondaryText, chip.hasChanges ? 0.28 : 0.18)
        FocusRing {
            control: chip
            cornerRadius: 12
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: chipRow.implicitWidth + 24
        implicitHeight: chipRow.implicitHeight
        RowLayout {
            id: chipRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 8

            SymbolIcon {
                symbolName: "arrow.triangle.2.circlepath"
                color: Theme.colors.secondaryText
                size: Theme.fonts.caption.pixelSize + 3
            }
            StyledText {
                Layout.fillWidth: !chip.hasChanges
                Layout.minimumWidth: Math.min(implicitWidth, 40)
                text: qsTr("Since last scan")
                textStyle: "caption"
                weight: Font.DemiBold
                color: Theme.colors.secondaryText
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.round(Theme.fonts.caption.pixelSize * 0.7)
            }
            StyledText {
                objectName: "scanDiffNoChange"
                visible: !chip.hasChanges
                text: qsTr("No change since last scan")
                textStyle: "caption"
                color: Theme.colors.secondaryText
                elide: Text.ElideRight
            }
            ScanDiffCountPill {
                objectName: "scanDiffFixedPill"
                visible: chip.hasChanges && chip.diff.fixedCount > 0
                symbolName: "checkmark.circle.fill"
                text: chip.diff.fixedText
                tint: Theme.colors.successText
            }
            ScanDiffCountPill {
                objectName: "scanDiffNewPill"
                visible: chip.hasChanges && chip.diff.newCount > 0
                symbolName: "exclamationmark.circle.fill"
                text: chip.diff.newText
                tint: Theme.colors.error
            }
            SymbolIcon {
                objectName: "scanDiffChevron"
                visible: chip.hasChanges
                symbolName: "chevron.right"
                color: Theme.colors.tertiaryText
                size: Theme.fonts.caption2.pixelSize + 1
            }
            Item { Layout.fillWidth: chip.hasChanges }
        }
    }

    // Below the chip, as a popover hangs from what opened it: as high as
    // its content up to the window's bottom (its list scrolls in what is
    // left), never moved up over the chip.
    ThemedPopup {
        id: popover
        objectName: "scanDiffPopover"
        // The room between the chip's bottom and the window's, measured as
        // the popover opens (the column may have scrolled since it was laid out).
        property real roomBelow: 0
        y: chip.height + 8
        x: 0
        margins: 8
        padding: 0
        width: 420
        height: Math.min(implicitHeight, Math.max(roomBelow, 220))
        visible: chip.hasChanges && chip.screenState.showScanDiffDetails
        function measureRoom() {
            const overlay = T.Overlay.overlay
            if (!overlay)
                return
            const top = chip.mapToItem(overlay, 0, chip.height + 8).y
            popover.roomBelow = overlay.height - top - popover.margins
        }
        onAboutToShow: measureRoom()
        // Again once the column has settled (the press may have moved it).
        onOpened: measureRoom()
        onClosed: chip.screenState.showScanDiffDetails = false

        ScanIssueDiffDetailView {
            anchors.fill: parent
            implicitWidth: 420
            fixed: chip.screen.scanDiffFixed
            added: chip.screen.scanDiffAdded
        }
    }
}
