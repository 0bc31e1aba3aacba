import QtQuick
import QtQuick.Layouts
import QuorvaneDesignSystem
import Quorvane

// The Review Context Lab sheet's content. (Placeholder: the review room
// gives it its import and scenario tools.)
Item {
    id: lab

    property ResultsScreenModel screen

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing.xl
        spacing: Theme.spacing.md

        ReviewContextStatusBanner {
            Layout.fillWidth: true
            screenState: lab.screen.state
        }
        Text {
            text: Strings.text("Review Context Lab")
            textFormat: Text.PlainText
            font: Theme.fonts.title3
            color: Theme.colors.primaryText
        }
        Item { Layout.fillHeight: true }
        SecondaryButton {
            title: Strings.text("Close")
            onClicked: lab.screen.state.showReviewContextImporter = false
        }
    }
}
