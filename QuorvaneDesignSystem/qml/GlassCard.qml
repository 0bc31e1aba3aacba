import QtQuick
import QtQuick.Templates as T
import QuorvaneDesignSystem

// The card behind most panels. Its look follows the style ("liquid" or
// "document"), the theme and the colour scheme: translucent glass,
// Obsidian's dark panel or the paper panels of Worn and Zen Garden. A
// document card always has radius 16, padding 16, the thin material and no
// emphasis.
T.Pane {
    id: card

    property string style: "liquid"
    property real cornerRadius: Theme.radius.xxl
    property string material: "ultraThin"
    property bool emphasized: false
    property real contentPadding: Theme.spacing.lg

    readonly property var look: Theme.cardLook(Theme.theme, Theme.scheme, style, cornerRadius, material,
                                               emphasized, contentPadding)
    readonly property string lookKind: look.kind

    padding: look.padding
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    font: Theme.fonts.body

    background: Item {
        CardShadow {
            objectName: "cardShadow"
            visible: card.look.hasShadow
            cornerRadius: card.look.cornerRadius
            blurRadius: card.look.shadowRadius
            offsetX: card.look.shadowX
            offsetY: card.look.shadowY
            strength: card.look.shadowOpacity
        }
        Rectangle {
            objectName: "cardFill"
            anchors.fill: parent
            radius: card.look.cornerRadius
            color: card.look.fill
        }
        Rectangle {
            objectName: "cardSheen"
            anchors.fill: parent
            radius: card.look.cornerRadius
            visible: card.look.sheen.a > 0
            gradient: Gradient {
                GradientStop { position: 0; color: card.look.sheen }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
            }
        }
        Rectangle {
            objectName: "cardStroke"
            anchors.fill: parent
            radius: card.look.cornerRadius
            color: "transparent"
            border.color: card.look.stroke
            border.width: card.look.strokeWidth
        }
    }
}
