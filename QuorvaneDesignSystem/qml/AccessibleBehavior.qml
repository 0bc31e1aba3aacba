import QtQuick
import QuorvaneDesignSystem

// A Behavior that Reduce Motion turns off: the change then happens at once.
Behavior {
    enabled: !Motion.reduceMotion
}
