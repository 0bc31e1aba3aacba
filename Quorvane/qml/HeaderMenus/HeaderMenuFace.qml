import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QuorvaneDesignSystem
import Quorvane

// A header menu: its face shows the current choice; pressing it opens the
// rows, each with a check mark at the current one.
T.Button {
    id: face

    // A HeaderMenuModel: face symbol and text, rows, faceLook().
    property var menu
    // The interface language; every qsTr text of the view follows it at once.
    readonly property string language: Texts.language
    property real controlHeight: 28
    property string tooltip
    property string hint
    property string accessibleLabel
    // The language face strokes its outline on the edge; the others inside.
    property bool strokeOnEdge: false
    property bool showSubtitles: false
    property color checkColor: Theme.colors.primaryText

    readonly property var look: {
        if (!face.menu)
            return {}
        face.menu.current  // the look follows the choice
        return face.menu.faceLook(Theme.scheme)
    }
    readonly property color foreground: look.foreground !== undefined ? look.foreground : Theme.colors.secondaryText

    implicitWidth: contentItem.implicitWidth + 16
    implicitHeight: controlHeight
    padding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Accessible.role: Accessible.ButtonMenu
    Accessible.name: accessibleLabel
    Accessible.description: hint

    onClicked: menuPopup.opened ? menuPopup.close() : menuPopup.open()

    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight

        RowLayout {
            anchors.centerIn: parent
            spacing: 4

            SymbolIcon {
                objectName: "faceSymbol"
                Layout.preferredWidth: 14
                Layout.preferredHeight: 14
                symbolName: face.menu ? face.menu.faceSymbol : ""
                color: face.foreground
                size: 13
            }
            Text {
                objectName: "faceText"
                text: face.menu ? face.menu.faceText : ""
                textFormat: Text.PlainText
                font.family: Theme.fonts.caption.family
                font.pixelSize: Theme.fonts.caption.pixelSize + 1
                font.weight: Font.DemiBold
                color: face.foreground
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor((Theme.fonts.caption.pixelSize + 1) * 0.8)
                elide: Text.ElideRight
                Layout.maximumWidth: 120
            }
            SymbolIcon {
                Layout.preferredWidth: 8
                Layout.preferredHeight: 14
                symbolName: "chevron.down"
                color: face.foreground
                size: 8
            }
        }
    }

    background: Item {
        Rectangle {
            objectName: "faceFill"
            anchors.fill: parent
            radius: 12
            color: face.look.fill || "transparent"
        }
        Rectangle {
            objectName: "faceOutline"
            anchors.fill: parent
            anchors.margins: face.strokeOnEdge ? -0.5 : 0
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: face.look.outline || "transparent"
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: 15
            color: "transparent"
            border.width: 2
            border.color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.5)
            visible: face.visualFocus
        }
    }

    PlainToolTip {
        shown: face.hovered && !menuPopup.opened
        delay: 700
        text: face.tooltip
    }

    T.Popup {
        id: menuPopup
        objectName: "menuPopup"
        y: face.height + 4
        padding: 5
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent

        contentItem: HeaderMenuRows {
            menu: face.menu
            showSubtitles: face.showSubtitles
            checkColor: face.checkColor
            onChosen: menuPopup.close()
        }

        background: Rectangle {
            radius: 9
            color: Theme.dark ? Qt.rgba(0.17, 0.17, 0.19, 0.98) : Qt.rgba(0.99, 0.99, 0.99, 0.98)
            border.width: 1
            border.color: Theme.dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.14)
        }
    }
}
