import QtQuick
import QuorvaneDesignSystem

// One page's text block: shown while its page is current; it fades in and
// rises 8 points a moment after the page changes.
Item {
    id: block

    property int index
    property int page
    default property alias content: holder.data
    readonly property bool current: page === index

    objectName: "onboardingText" + index
    anchors.fill: parent
    anchors.leftMargin: 32
    anchors.rightMargin: 32
    anchors.topMargin: 24
    anchors.bottomMargin: 12
    implicitHeight: holder.childrenRect.height
    opacity: current ? 1 : 0
    enabled: current
    visible: opacity > 0

    Behavior on opacity {
        enabled: !Motion.reduceMotion
        SequentialAnimation {
            PauseAnimation { duration: Motion.duration(50) }
            NumberAnimation { duration: Motion.duration(220); easing.type: Easing.InOutQuad }
        }
    }

    Item {
        id: holder
        width: parent.width
        height: childrenRect.height
        anchors.verticalCenter: parent.verticalCenter
        transform: Translate {
            y: block.current ? 0 : 8
            Behavior on y {
                enabled: !Motion.reduceMotion
                SequentialAnimation {
                    PauseAnimation { duration: Motion.duration(50) }
                    NumberAnimation { duration: Motion.duration(220); easing.type: Easing.InOutQuad }
                }
            }
        }
    }
}
