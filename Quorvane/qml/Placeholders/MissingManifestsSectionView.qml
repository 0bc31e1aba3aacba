import QtQuick
import QuorvaneDesignSystem
import Quorvane

// The components without a privacy manifest. (Placeholder: the privacy and
// SDK views give it its rows.)
PlaceholderList {
    property ResultsScreenModel screen

    title: Strings.text("Missing Manifests")
    symbolName: "exclamationmark.triangle.fill"
    tint: Theme.colors.amberForScheme
    lines: screen ? screen.privacy.missingManifests ?? [] : []
}
