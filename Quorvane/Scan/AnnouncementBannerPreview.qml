import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Scan

// The harness's picture of the announcement banner: one of each tone, a
// short one with an action, a long one that wraps and one far too long
// that is cut, on the window's backdrop at the width the main window gives
// it.
Rectangle {
    id: preview
    objectName: "announcementBannerPreview"

    color: Theme.theme === "appleBlack" && Theme.dark ? "black" : Theme.colors.windowBackground

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 16

        ProductAnnouncementBanner {
            objectName: "previewInfo"
            Layout.fillWidth: true
            announcement: AnnouncementReader.read({ id: "info", tone: "info", title: "New in this version",
                               message: "Build comparison now shows which privacy findings changed since the last scan.",
                               hasAction: true, actionTitle: "Read more" })
        }
        ProductAnnouncementBanner {
            objectName: "previewSuccess"
            Layout.fillWidth: true
            announcement: AnnouncementReader.read({ id: "success", tone: "success", title: "Rules updated",
                               message: "The required-reason API list is current.", hasAction: false })
        }
        ProductAnnouncementBanner {
            objectName: "previewWarning"
            Layout.fillWidth: true
            announcement: AnnouncementReader.read({ id: "warning", tone: "warning", title: "Privacy manifests are now enforced for new submissions",
                               message: "Builds that use a listed API without a declared reason are turned away at upload. "
                                        + "Scan every build before you submit it and add the missing reasons to its privacy "
                                        + "manifest; third-party SDKs on the list need manifests of their own.",
                               hasAction: true, actionTitle: "Open the guide" })
        }
        ProductAnnouncementBanner {
            objectName: "previewCut"
            Layout.fillWidth: true
            announcement: AnnouncementReader.read({ id: "cut", tone: "info",
                               title: "A title far longer than a banner's, as a server might send it ".repeat(3),
                               message: "A message of a whole document, which the banner cuts after four lines. ".repeat(14),
                               hasAction: true, actionTitle: "Read the notice" })
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
