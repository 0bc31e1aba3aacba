import QtQuick
import Quorvane

// A loader that holds what its items need of the window: an item it loads
// reads them from it, as (parent as WindowLoader).model, so the item's
// component reaches for no id outside itself.
Loader {
    property MainWindowModel model
    // The padding on each side of the column the item shows.
    property real sidePadding
}
