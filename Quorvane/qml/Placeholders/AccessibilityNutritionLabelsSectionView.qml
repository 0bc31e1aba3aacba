import QtQuick
import Quorvane

// The accessibility nutrition labels. (Placeholder: the privacy and SDK
// views give it its signals, recommendations and guidance.)
PlaceholderList {
    property ResultsScreenModel screen

    title: Strings.text("Accessibility Nutrition Labels")
    symbolName: "accessibility"
}
