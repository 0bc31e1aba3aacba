import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Scan

// The harness's picture of the announcement banner: the announcements of
// its model (one of each tone, a short one with an action, a long one that
// wraps and one far too long that is cut), on the window's backdrop at the
// width the main window gives it.
Rectangle {
    id: preview
    objectName: "announcementBannerPreview"

    required property AnnouncementBannerPreviewModel model

    color: Theme.theme === "appleBlack" && Theme.dark ? "black" : Theme.colors.windowBackground

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 16

        Repeater {
            model: preview.model.banners
            ProductAnnouncementBanner {
                id: shownBanner
                required property int index
                required property var modelData
                objectName: "previewBanner" + shownBanner.index
                Layout.fillWidth: true
                announcement: shownBanner.modelData
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
