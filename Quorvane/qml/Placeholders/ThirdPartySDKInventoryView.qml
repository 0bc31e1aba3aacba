import QtQuick
import Quorvane

// The SDK inventory table. (Placeholder: the privacy and SDK views give it
// its table; until then the SDK names.)
PlaceholderList {
    id: list
    property ResultsScreenModel screen

    title: Strings.text("Third-Party SDK Inventory")
    symbolName: "shippingbox.fill"
    lines: {
        const sdks = list.screen ? list.screen.privacy.sdks ?? [] : []
        return sdks.map(sdk => sdk.version.length > 0 ? sdk.name + " " + sdk.version : sdk.name)
    }
}
