import QtQuick
import QuorvaneDesignSystem

// An item of a column that enters and leaves: it fades and moves in from
// the top edge (a plain fade under Reduce Motion), or changes at once when
// the change is not animated. Its content takes its width.
Item {
    id: slot

    property bool shown: false
    // Whether a change of shown is animated.
    property bool animated: true
    property int enterDuration: 180
    property int exitDuration: 220
    default property alias content: holder.data
    // True from the moment it is shown until it has left.
    property bool present: shown

    implicitHeight: holder.childrenRect.height
    visible: present

    Item {
        id: holder
        width: slot.width
        height: childrenRect.height
        transform: Translate { id: shift }
    }

    function dismissed() {
        slot.present = false
    }

    onShownChanged: {
        const moving = slot.animated && !Motion.reduceMotion
        const fading = slot.animated
        enter.stop()
        exit.stop()
        if (slot.shown) {
            slot.present = true
            if (fading) {
                holder.opacity = 0
                shift.y = moving ? -Math.max(12, holder.height / 2) : 0
                enter.start()
            } else {
                holder.opacity = 1
                shift.y = 0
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
        NumberAnimation { target: holder; property: "opacity"; to: 1; duration: slot.enterDuration; easing.type: Easing.OutCubic }
        NumberAnimation { target: shift; property: "y"; to: 0; duration: slot.enterDuration; easing.type: Easing.OutCubic }
    }
    SequentialAnimation {
        id: exit
        property bool moving: true
        ParallelAnimation {
            NumberAnimation { target: holder; property: "opacity"; to: 0; duration: slot.exitDuration; easing.type: Easing.InOutQuad }
            NumberAnimation {
                target: shift; property: "y"
                to: exit.moving ? -Math.max(12, holder.height / 2) : 0
                duration: slot.exitDuration; easing.type: Easing.InOutQuad
            }
        }
        ScriptAction { script: slot.dismissed() }
    }
}
