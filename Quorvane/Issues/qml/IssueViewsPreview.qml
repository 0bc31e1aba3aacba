import QtQuick
import QtQuick.Controls.Basic
import QuorvaneDesignSystem
import Quorvane

// One issue or privacy view on its own, as the screenshot harness and the
// view tests show it.
Rectangle {
    id: preview

    property IssueViewsPreview model

    color: Theme.colors.windowBackground
}
