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

    readonly property CardLook look: CardLook {
        theme: Theme.theme
        scheme: Theme.scheme
        style: card.style
        cornerRadius: card.cornerRadius
        material: card.material
        emphasized: card.emphasized
        contentPadding: card.contentPadding
    }
    readonly property string lookKind: look.kind
    readonly property color strokeColor: look.stroke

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
            cornerRadius: card.look.radius
            blurRadius: card.look.shadowRadius
            offsetX: card.look.shadowX
            offsetY: card.look.shadowY
            strength: card.look.shadowOpacity
        }
        // The edge is drawn by the top layer: the sheen when there is one,
        // else the fill (one rectangle fewer per card).
        Rectangle {
            objectName: "cardFill"
            anchors.fill: parent
            radius: card.look.radius
            color: card.look.fill
            border.color: card.look.stroke
            border.width: card.look.hasSheen ? 0 : card.look.strokeWidth
        }
        Rectangle {
            objectName: "cardSheen"
            anchors.fill: parent
            radius: card.look.radius
            visible: card.look.hasSheen
            border.color: card.look.stroke
            border.width: card.look.strokeWidth
            gradient: Gradient {
                GradientStop { position: 0; color: card.look.sheen }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
            }
        }
    }
}
