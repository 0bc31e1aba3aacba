import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane.Foundation
import Quorvane.Onboarding

// The first-run guide: three pages (what a scan looks at, how it goes, how
// to start) with their illustrations in a coloured band, their texts below
// and the navigation along the bottom.
Rectangle {
    id: sheet
    objectName: "onboarding-sheet"

    property OnboardingModel model
    // The interface language; every qsTr text of the view follows it at once.
    readonly property string language: Texts.language
    // The guide's state; a sheet without a guide shows its first page.
    readonly property int page: sheet.model ? sheet.model.page : 0
    readonly property int pageCount: sheet.model ? sheet.model.pageCount : 3
    readonly property bool isFirstPage: sheet.page === 0
    readonly property bool isLastPage: sheet.page >= sheet.pageCount - 1
    readonly property bool hasTrySample: sheet.model ? sheet.model.hasTrySample : false
    readonly property color accent: sheet.page === 0 || !sheet.model ? Theme.colors.accent : sheet.model.pageAccent

    function tinted(alpha: real): color {
        return Qt.rgba(sheet.accent.r, sheet.accent.g, sheet.accent.b, alpha)
    }

    // The sheet's corner radius; the header band's top corners follow it.
    property real cornerRadius: 0

    implicitWidth: 520
    implicitHeight: column.implicitHeight
    radius: cornerRadius
    color: Theme.colors.windowBackground
    // A screen reader reads the guide by the title of the page it shows.
    readonly property string pageTitle: sheet.page === 0 ? page0Title.text : sheet.page === 1 ? page1Title.text : page2Title.text
    Accessible.role: Accessible.Grouping
    Accessible.name: sheet.pageTitle

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 0

        // Header band with the three illustrations
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 220
            clip: true

            // The wash; rounded only where the sheet is.
            Rectangle {
                objectName: "onboardingHeader"
                width: parent.width
                height: parent.height + sheet.cornerRadius
                radius: sheet.cornerRadius
                color: sheet.tinted(Theme.dark ? 0.22 : 0.12)

                Behavior on color {
                    enabled: !Motion.reduceMotion
                    ColorAnimation { duration: Motion.duration(300); easing.type: Easing.InOutQuad }
                }
            }

            // Page 0: the shield and the three pillars
            OnboardingIllustration {
                anchors.fill: parent
                anchors.topMargin: 24
                anchors.bottomMargin: 24
                index: 0
                page: sheet.page

                ColumnLayout {
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: 12

                    HeroBadge {
                        Layout.alignment: Qt.AlignHCenter
                        symbolName: "checkmark.shield.fill"
                        accent: sheet.accent
                    }
                    RowLayout {
                        objectName: "pillarRow"
                        Layout.fillWidth: true
                        Layout.leftMargin: 24
                        Layout.rightMargin: 24
                        spacing: 8

                        PillarChip { symbolName: "lock.shield.fill"; label: qsTr("Privacy"); accent: sheet.accent }
                        PillarChip { symbolName: "shippingbox.fill"; label: qsTr("SDKs"); accent: sheet.accent }
                        PillarChip { symbolName: "checkmark.circle.fill"; label: qsTr("Readiness"); accent: sheet.accent }
                    }
                }
            }

            // Page 1: the three steps
            OnboardingIllustration {
                anchors.fill: parent
                index: 1
                page: sheet.page

                RowLayout {
                    anchors.centerIn: parent
                    spacing: 24

                    StepIcon { symbolName: "arrow.down.doc.fill"; digit: "1"; accent: sheet.accent }
                    SymbolIcon { symbolName: "arrow.right"; color: Theme.colors.secondaryText; size: 12 }
                    StepIcon { symbolName: "chart.bar.doc.horizontal.fill"; digit: "2"; accent: sheet.accent }
                    SymbolIcon { symbolName: "arrow.right"; color: Theme.colors.secondaryText; size: 12 }
                    StepIcon { symbolName: "checkmark.circle.fill"; digit: "3"; accent: sheet.accent }
                }
            }

            // Page 2: the seal
            OnboardingIllustration {
                anchors.fill: parent
                index: 2
                page: sheet.page

                HeroBadge {
                    anchors.centerIn: parent
                    symbolName: "checkmark.seal.fill"
                    accent: sheet.accent
                }
            }
        }

        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.colors.adaptiveOverlay(0.1, 0.1) }

        // Text area with the three text blocks
        Item {
            objectName: "onboardingTexts"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(200, textHeight + 36)
            readonly property real textHeight: Math.max(page0.implicitHeight, page1.implicitHeight, page2.implicitHeight)

            OnboardingTextBlock {
                id: page0
                index: 0
                page: sheet.page
                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    Text {
                        id: page0Title
                        objectName: "onboardingTitle0"
                        Layout.fillWidth: true
                        text: qsTr("Your pre-submission co-pilot.")
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font: Theme.fonts.title2
                        color: Theme.colors.primaryText
                    }
                    Text {
                        Layout.fillWidth: true
                        text: qsTr("Quorvane scans your build for privacy manifest gaps, risky SDKs, and release readiness: 100% offline, in seconds.")
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        lineHeightMode: Text.FixedHeight
                        lineHeight: Theme.fonts.subheadline.pixelSize * 1.3 + 3
                        font: Theme.fonts.subheadline
                        color: Theme.colors.secondaryText
                    }
                }
            }

            OnboardingTextBlock {
                id: page1
                index: 1
                page: sheet.page
                ColumnLayout {
                    width: parent.width
                    spacing: 12
                    Text {
                        id: page1Title
                        objectName: "onboardingTitle1"
                        Layout.fillWidth: true
                        Layout.bottomMargin: 4
                        text: qsTr("Here's how it works.")
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font: Theme.fonts.title2
                        color: Theme.colors.primaryText
                    }
                    StepRow { digit: "1"; text: qsTr("Drop your .ipa or .xcarchive into the drop zone."); accent: sheet.accent }
                    StepRow { digit: "2"; text: qsTr("Get a compliance score and a full issue report in seconds."); accent: sheet.accent }
                    StepRow { digit: "3"; text: qsTr("Fix issues, rescan, and ship with confidence."); accent: sheet.accent }
                }
            }

            OnboardingTextBlock {
                id: page2
                index: 2
                page: sheet.page
                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    Text {
                        id: page2Title
                        objectName: "onboardingTitle2"
                        Layout.fillWidth: true
                        text: qsTr("You're ready.")
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font: Theme.fonts.title2
                        color: Theme.colors.primaryText
                    }
                    Text {
                        Layout.fillWidth: true
                        text: qsTr("Drop your first build, or scan a sample to preview what a report looks like.")
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font: Theme.fonts.subheadline
                        color: Theme.colors.secondaryText
                    }
                }
            }
        }

        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.colors.adaptiveOverlay(0.1, 0.1) }

        // Navigation bar
        RowLayout {
            objectName: "onboardingNavigation"
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            spacing: 8

            Item {
                Layout.preferredWidth: Math.max(skipButton.implicitWidth, backButton.implicitWidth)
                Layout.preferredHeight: 28

                FormButton {
                    id: skipButton
                    objectName: "onboardingSkip"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: sheet.isFirstPage
                    look: "plain"
                    title: qsTr("Skip")
                    tint: Theme.colors.secondaryText
                    labelFont: Theme.fonts.footnote
                    onClicked: sheet.model.skip()
                }
                FormButton {
                    id: backButton
                    objectName: "onboardingBack"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !sheet.isFirstPage
                    look: "plain"
                    title: qsTr("Back")
                    symbolName: "chevron.left"
                    tint: Theme.colors.secondaryText
                    labelFont: Theme.fonts.footnote
                    onClicked: sheet.model.back()
                }
            }
            Item { Layout.fillWidth: true }
            PageIndicator {
                objectName: "onboardingPageIndicator"
                count: sheet.pageCount
                current: sheet.page
                accent: sheet.accent
            }
            Item { Layout.fillWidth: true }
            RowLayout {
                spacing: 8

                FormButton {
                    objectName: "onboardingNext"
                    visible: !sheet.isLastPage
                    look: "prominent"
                    tint: sheet.accent
                    title: qsTr("Next")
                    onClicked: sheet.model.next()
                }
                FormButton {
                    objectName: "onboardingTrySample"
                    visible: sheet.isLastPage && sheet.hasTrySample
                    title: qsTr("Try sample")
                    symbolName: "sparkles"
                    onClicked: sheet.model.trySample()
                }
                FormButton {
                    objectName: "onboardingOpenFile"
                    visible: sheet.isLastPage
                    look: "prominent"
                    tint: sheet.accent
                    title: qsTr("Open a File")
                    onClicked: sheet.model.openFile()
                }
            }
        }
    }
}
