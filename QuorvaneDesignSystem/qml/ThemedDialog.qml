import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// The dialog of the app (sheets and alerts): modal, centred over the
// window, which it dims; as large as its content plus its padding (a given
// width or height wins), never larger than the window; on the theme's
// panel. Escape closes it.
T.Dialog {
    id: dialog

    property real cornerRadius: Theme.radius.xxl

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth, implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))
    anchors.centerIn: T.Overlay.overlay
    margins: Theme.spacing.lg
    padding: Theme.spacing.xl
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.duration(160) }
        NumberAnimation { property: "scale"; from: 0.97; to: 1; duration: Motion.duration(160); easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Motion.duration(110) }
    }

    background: PanelBackground {
        radius: dialog.cornerRadius
        raised: true
    }

    T.Overlay.modal: Rectangle {
        color: Theme.dark ? Qt.rgba(0, 0, 0, 0.5) : Qt.rgba(0, 0, 0, 0.28)
    }
}
