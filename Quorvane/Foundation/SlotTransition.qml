import QtQuick
import QuorvaneDesignSystem

// An item of a column that enters and leaves: it fades and moves in from
// the top edge (a plain fade under Reduce Motion), or changes at once when
// the change is not animated. Its content takes its width. With collapses
// the room it takes in the column opens and closes with it, so what stands
// below moves along instead of jumping.
Item {
    id: slot

    property bool shown: false
    // Whether a change of shown is animated.
    property bool animated: true
    property int enterDuration: 180
    property int exitDuration: 220
    property int enterEasing: Easing.OutCubic
    property int exitEasing: Easing.InOutQuad
    property bool collapses: false
    default property alias content: holder.data
    // True from the moment it is shown until it has left.
    property bool present: shown
    // The share of its height the slot takes (0 to 1), moved when it collapses.
    property real reveal: 1

    implicitHeight: holder.childrenRect.height * (slot.collapses ? slot.reveal : 1)
    visible: present
    clip: slot.collapses && slot.reveal < 1

    Item {
        id: holder
        width: slot.width
        height: childrenRect.height
        transform: Translate { id: shift }
    }

    function dismissed() {
        slot.present = false
    }

    function afterExit() {
        slot.dismissed()
        slot.reveal = 1
    }

    onShownChanged: {
        var moving = slot.animated && !Motion.reduceMotion
        var fading = slot.animated
        enter.stop()
        exit.stop()
        if (slot.shown) {
            slot.present = true
            if (fading) {
                holder.opacity = 0
                shift.y = moving ? -Math.max(12, holder.height / 2) : 0
                slot.reveal = moving ? 0 : 1
                enter.start()
            } else {
                holder.opacity = 1
                shift.y = 0
                slot.reveal = 1
            }
        } else if (fading && slot.present) {
            exit.moving = moving
            exit.start()
        } else {
            slot.present = false
        }
    }

    ParallelAnimation {
        id: enter
        NumberAnimation { target: holder; property: "opacity"; to: 1; duration: Motion.duration(slot.enterDuration); easing.type: slot.enterEasing }
        NumberAnimation { target: shift; property: "y"; to: 0; duration: Motion.duration(slot.enterDuration); easing.type: slot.enterEasing }
        NumberAnimation { target: slot; property: "reveal"; to: 1; duration: Motion.duration(slot.enterDuration); easing.type: slot.enterEasing }
    }
    SequentialAnimation {
        id: exit
        property bool moving: true
        ParallelAnimation {
            NumberAnimation { target: holder; property: "opacity"; to: 0; duration: Motion.duration(slot.exitDuration); easing.type: slot.exitEasing }
            NumberAnimation {
                target: shift; property: "y"
                to: exit.moving ? -Math.max(12, holder.height / 2) : 0
                duration: Motion.duration(slot.exitDuration); easing.type: slot.exitEasing
            }
            NumberAnimation {
                target: slot; property: "reveal"
                to: exit.moving ? 0 : 1
                duration: Motion.duration(slot.exitDuration); easing.type: slot.exitEasing
            }
        }
        ScriptAction { script: slot.afterExit() }
    }
}
