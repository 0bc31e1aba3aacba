import QtQuick
import QuorvaneDesignSystem

// One capsule per page (three); the current one is wide and filled with
// the accent.
Row {
    id: indicator

    property int count: 3
    property int current: 0
    property color accent: Theme.colors.accent

    spacing: 7
    Accessible.ignored: true

    PageCapsule { objectName: "pageCapsule0"; active: indicator.current === 0; accent: indicator.accent; visible: indicator.count > 0 }
    PageCapsule { objectName: "pageCapsule1"; active: indicator.current === 1; accent: indicator.accent; visible: indicator.count > 1 }
    PageCapsule { objectName: "pageCapsule2"; active: indicator.current === 2; accent: indicator.accent; visible: indicator.count > 2 }
}
