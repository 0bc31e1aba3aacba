import QtQuick
import Quorvane

// The required-reason and tracking highlights. (Placeholder: the privacy
// and SDK views give it its content; until then the detected API
// categories.)
PlaceholderList {
    property ResultsScreenModel screen

    title: Strings.text("Required Reason API")
    symbolName: "key.fill"
    lines: screen ? screen.privacy.sensitiveAPIs ?? [] : []
    note: lines.length === 0 ? Strings.text("Nothing to show in this section for this build.") : ""
}
