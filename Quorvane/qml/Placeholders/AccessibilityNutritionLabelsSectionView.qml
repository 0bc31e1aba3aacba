import QtQuick
import Quorvane

// The accessibility nutrition labels. (Placeholder: the privacy and SDK
// views give it its signals, recommendations and guidance.)
PlaceholderList {
    property ResultsScreenModel screen

    title: Strings.text("Accessibility Nutrition Labels")
    symbolName: "accessibility"
    lines: screen ? screen.build.accessibilityRecommendations ?? [] : []
    note: lines.length === 0 ? Strings.text("Nothing to show in this section for this build.") : ""
}
