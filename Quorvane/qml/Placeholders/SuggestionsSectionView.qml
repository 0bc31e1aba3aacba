import QtQuick
import Quorvane

// The suggested fixes of the scan. (Placeholder: the privacy and SDK views
// give it its list.)
PlaceholderList {
    property ResultsScreenModel screen

    title: Strings.text("Suggested Fixes")
    symbolName: "lightbulb.fill"
    lines: screen ? screen.build.suggestions ?? [] : []
}
