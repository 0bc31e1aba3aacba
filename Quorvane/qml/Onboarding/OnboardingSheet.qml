import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem
import Quorvane

// The first-run guide as a sheet over the main window, shown while its
// presenter says so; closing it in any way tells the presenter.
T.Dialog {
    id: dialog
    objectName: "onboardingSheetDialog"

    property OnboardingPresenter presenter

    modal: true
    visible: dialog.presenter !== null && dialog.presenter.showing
    closePolicy: T.Popup.CloseOnEscape
    anchors.centerIn: T.Overlay.overlay
    padding: 0

    T.Overlay.modal: Rectangle {
        color: Theme.dark ? Qt.rgba(0, 0, 0, 0.5) : Qt.rgba(0, 0, 0, 0.25)
    }

    background: Rectangle {
        radius: 12
        color: Theme.colors.windowBackground
        border.width: 1
        border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.12)
    }

    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        clip: true

        OnboardingView {
            anchors.fill: parent
            radius: 12
            model: dialog.presenter !== null ? dialog.presenter.guide : null
            visible: model !== null
        }
    }

    onClosed: if (dialog.presenter !== null && dialog.presenter.showing) dialog.presenter.dismissed()
}
