import QtQuick
import Quorvane

// The embedded frameworks. (Placeholder: the privacy and SDK views give it
// its collapsible list.)
PlaceholderList {
    property ResultsScreenModel screen

    title: Strings.text("Frameworks Detected")
    symbolName: "shippingbox.fill"
    lines: screen ? screen.privacy.frameworks ?? [] : []
}
