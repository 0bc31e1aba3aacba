import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import QuorvaneDesignSystem
import Quorvane

// Every token, gradient and component of the design system in the
// current theme and scheme.
Rectangle {
    id: gallery
    objectName: "gallery"

    property GalleryModel model

    color: Theme.colors.windowBackground

    // A ring gradient on a ring, with its name.
    component RingSample: ColumnLayout {
        id: ringSample
        property string name
        property var colors
        property real progress
        spacing: Theme.spacing.xs
        GradientRing {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 76
            implicitHeight: 76
            lineWidth: 9
            colors: ringSample.colors
            progress: ringSample.progress
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: ringSample.name
            font: Theme.fonts.caption
            color: Theme.colors.secondaryText
        }
    }

    // A glow gradient in a framed tile, with its name.
    component GlowSample: ColumnLayout {
        id: glowSample
        property string name
        property var colors
        spacing: Theme.spacing.xs
        Rectangle {
            implicitWidth: 96
            implicitHeight: 64
            radius: Theme.radius.md
            color: "transparent"
            border.width: 1
            border.color: Theme.colors.overlayStrong
            clip: true
            GlowBackdrop {
                anchors.fill: parent
                colors: glowSample.colors
                startRadius: 2
                endRadius: 60
            }
        }
        Text {
            text: glowSample.name
            font: Theme.fonts.caption
            color: Theme.colors.secondaryText
        }
    }

    // A tile with one of the theme's shadows (radius, x, y, colour), with its name.
    component ShadowSample: Rectangle {
        id: shadowSample
        property string name
        property shadowValues shadow
        implicitWidth: 84
        implicitHeight: 48
        radius: Theme.radius.md
        color: Theme.materialFill(Theme.scheme, "thick")
        CardShadow {
            z: -1
            cornerRadius: Theme.radius.md
            blurRadius: shadowSample.shadow.radius
            offsetX: shadowSample.shadow.x
            offsetY: shadowSample.shadow.y
            strength: shadowSample.shadow.color.a
        }
        Text {
            anchors.centerIn: parent
            text: shadowSample.name
            font: Theme.fonts.caption
            color: Theme.colors.secondaryText
        }
    }

    // A card of one style, with its title and the look it resolves to.
    component CardSample: GlassCard {
        id: sampleCard
        property string label
        Layout.fillWidth: true
        cornerRadius: Theme.radius.xxl
        contentPadding: Theme.spacing.lg

        RowLayout {
            width: parent.width
            spacing: Theme.spacing.md
            SymbolIcon {
                symbolName: "doc.text.magnifyingglass"
                color: Theme.colors.accent
                size: 22
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.xxxs
                Text {
                    text: sampleCard.label
                    font: Theme.fonts.headline
                    color: Theme.colors.primaryText
                }
                Text {
                    Layout.fillWidth: true
                    text: sampleCard.lookKind + " · " + Theme.themeDisplayName
                    font: Theme.fonts.subheadline
                    color: Theme.colors.secondaryText
                    elide: Text.ElideRight
                }
            }
        }
    }

    GlowBackdrop {
        x: -width / 3
        y: -height / 3
        width: 900
        height: 900
        colors: [Theme.colors.backdropGlow, Qt.rgba(0, 0, 0, 0), Qt.rgba(0, 0, 0, 0)]
        startRadius: 0
        endRadius: 450
    }

    Flickable {
        anchors.fill: parent
        contentHeight: page.implicitHeight + 2 * Theme.spacing.xl
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: page
            x: Math.max(Theme.spacing.xl, (gallery.width - width) / 2)
            y: Theme.spacing.xl
            width: Math.min(gallery.width - 2 * Theme.spacing.xl, 1200)
            spacing: Theme.spacing.lg

            // Header
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.md

                SymbolIcon {
                    objectName: "themeSymbol"
                    symbolName: Theme.themeSymbolName
                    color: Theme.colors.accent
                    size: 32
                }
                ColumnLayout {
                    spacing: Theme.spacing.xxxs
                    Text {
                        objectName: "galleryTitle"
                        text: qsTr("Design system")
                        font: Theme.fonts.largeTitle
                        color: Theme.colors.primaryText
                    }
                    Text {
                        objectName: "galleryThemeLine"
                        text: Theme.themeDisplayName + " · " + Theme.themeSubtitle
                        font: Theme.fonts.callout
                        color: Theme.colors.secondaryText
                    }
                }
                Item { Layout.fillWidth: true }
                StatusBadge {
                    objectName: "schemeBadge"
                    icon: Theme.dark ? "moon.fill" : "sun.max.fill"
                    text: Theme.dark ? qsTr("Dark") : qsTr("Light")
                    status: "info"
                }
            }

            GallerySection {
                objectName: "colorsSection"
                title: qsTr("Colours")

                FlowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.md
                    Swatch { name: "primaryText"; swatchColor: Theme.colors.primaryText }
                    Swatch { name: "secondaryText"; swatchColor: Theme.colors.secondaryText }
                    Swatch { name: "accent"; swatchColor: Theme.colors.accent }
                    Swatch { name: "success"; swatchColor: Theme.colors.success }
                    Swatch { name: "warning"; swatchColor: Theme.colors.warning }
                    Swatch { name: "error"; swatchColor: Theme.colors.error }
                    Swatch { name: "info"; swatchColor: Theme.colors.info }
                    Swatch { name: "successText"; swatchColor: Theme.colors.successText }
                    Swatch { name: "warningText"; swatchColor: Theme.colors.warningText }
                    Swatch { name: "errorText"; swatchColor: Theme.colors.errorText }
                    Swatch { name: "amberForScheme"; swatchColor: Theme.colors.amberForScheme }
                    Swatch { name: "clear"; swatchColor: Theme.colors.clear }
                    Swatch { name: "blue"; swatchColor: Theme.colors.blue }
                    Swatch { name: "blueLight"; swatchColor: Theme.colors.blueLight }
                    Swatch { name: "green"; swatchColor: Theme.colors.green }
                    Swatch { name: "greenLight"; swatchColor: Theme.colors.greenLight }
                    Swatch { name: "orange"; swatchColor: Theme.colors.orange }
                    Swatch { name: "amber"; swatchColor: Theme.colors.amber }
                    Swatch { name: "red"; swatchColor: Theme.colors.red }
                    Swatch { name: "redLight"; swatchColor: Theme.colors.redLight }
                    Swatch { name: "navy"; swatchColor: Theme.colors.navy }
                    Swatch { name: "navyLight"; swatchColor: Theme.colors.navyLight }
                    Swatch { name: "overlaySubtle"; swatchColor: Theme.colors.overlaySubtle }
                    Swatch { name: "overlayMedium"; swatchColor: Theme.colors.overlayMedium }
                    Swatch { name: "overlayStrong"; swatchColor: Theme.colors.overlayStrong }
                    Swatch { name: "cardStroke"; swatchColor: Theme.colors.cardStroke(0.1) }
                    Swatch { name: "cardShadow"; swatchColor: Theme.colors.cardShadow(0.044) }
                }
            }

            // Two columns of sections (one when narrow), each column stacking
            // its cards so short and tall ones do not leave gaps.
            GridLayout {
                Layout.fillWidth: true
                columns: gallery.width >= 900 ? 2 : 1
                columnSpacing: Theme.spacing.lg
                rowSpacing: Theme.spacing.lg

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 100
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.spacing.lg

                    GallerySection {
                        objectName: "gradientsSection"
                        title: qsTr("Gradients")

                        RowLayout {
                            spacing: Theme.spacing.lg
                            RingSample { name: "greenRing"; colors: Theme.gradients.greenRing; progress: 0.92 }
                            RingSample { name: "orangeRing"; colors: Theme.gradients.orangeRing; progress: 0.68 }
                            RingSample { name: "redRing"; colors: Theme.gradients.redRing; progress: 0.34 }
                        }
                        RowLayout {
                            spacing: Theme.spacing.md
                            GlowSample { name: "greenGlow"; colors: Theme.gradients.greenGlow }
                            GlowSample { name: "orangeGlow"; colors: Theme.gradients.orangeGlow }
                            GlowSample { name: "redGlow"; colors: Theme.gradients.redGlow }
                            ColumnLayout {
                                spacing: Theme.spacing.xs
                                Shape {
                                    id: blueToNavy
                                    implicitWidth: 96
                                    implicitHeight: 64
                                    ShapePath {
                                        strokeWidth: -1
                                        fillGradient: LinearGradient {
                                            x1: 0; y1: 0
                                            x2: blueToNavy.width; y2: blueToNavy.height
                                            GradientStop { position: 0; color: Theme.gradients.blueToNavy[0] }
                                            GradientStop { position: 1; color: Theme.gradients.blueToNavy[1] }
                                        }
                                        startX: Theme.radius.md; startY: 0
                                        PathLine { x: blueToNavy.width - Theme.radius.md; y: 0 }
                                        PathArc { x: blueToNavy.width; y: Theme.radius.md; radiusX: Theme.radius.md; radiusY: Theme.radius.md }
                                        PathLine { x: blueToNavy.width; y: blueToNavy.height - Theme.radius.md }
                                        PathArc { x: blueToNavy.width - Theme.radius.md; y: blueToNavy.height; radiusX: Theme.radius.md; radiusY: Theme.radius.md }
                                        PathLine { x: Theme.radius.md; y: blueToNavy.height }
                                        PathArc { x: 0; y: blueToNavy.height - Theme.radius.md; radiusX: Theme.radius.md; radiusY: Theme.radius.md }
                                        PathLine { x: 0; y: Theme.radius.md }
                                        PathArc { x: Theme.radius.md; y: 0; radiusX: Theme.radius.md; radiusY: Theme.radius.md }
                                    }
                                }
                                Text {
                                    text: "blueToNavy"
                                    font: Theme.fonts.caption
                                    color: Theme.colors.secondaryText
                                }
                            }
                        }
                    }

                    GallerySection {
                        objectName: "cardsSection"
                        title: qsTr("Cards")

                        CardSample { objectName: "sampleCard0"; style: "liquid"; emphasized: false; label: qsTr("Liquid") }
                        CardSample { objectName: "sampleCard1"; style: "liquid"; emphasized: true; label: qsTr("Liquid, emphasized") }
                        CardSample { objectName: "sampleCard2"; style: "document"; emphasized: false; label: qsTr("Document") }
                    }

                    GallerySection {
                        objectName: "badgesSection"
                        title: qsTr("Badges and chips")

                        FlowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacing.sm
                            StatusBadge { objectName: "badgeSuccess"; icon: "checkmark.circle.fill"; text: qsTr("Ready"); status: "success" }
                            StatusBadge { objectName: "badgeWarning"; icon: "exclamationmark.triangle.fill"; text: qsTr("Risky"); status: "warning" }
                            StatusBadge { objectName: "badgeError"; icon: "xmark.octagon.fill"; text: qsTr("Blocked"); status: "error" }
                            StatusBadge { objectName: "badgeInfo"; icon: "info.circle.fill"; text: qsTr("Info"); status: "info" }
                            StatusBadge { objectName: "badgeCustom"; icon: "sparkles"; text: qsTr("Custom"); status: "custom"; customColor: Qt.rgba(0.58, 0.42, 0.95, 1) }
                            StatusBadge { objectName: "badgePlain"; text: qsTr("No symbol"); status: "success" }
                        }
                        FlowLayout {
                            objectName: "chipFlow"
                            Layout.fillWidth: true
                            spacing: Theme.spacing.sm
                            Chip { text: qsTr("Small"); size: "small" }
                            Chip { text: qsTr("Medium"); size: "medium" }
                            Chip { text: qsTr("Large"); size: "large" }
                            Chip { text: "NSPrivacyAccessedAPICategoryUserDefaults"; size: "small" }
                            Chip { text: "arm64"; size: "medium" }
                        }
                    }

                    GallerySection {
                        objectName: "buttonsSection"
                        title: qsTr("Buttons")

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacing.sm
                            PrimaryButton { objectName: "primarySmall"; title: qsTr("Scan"); symbolName: "magnifyingglass"; size: "small" }
                            SecondaryButton { objectName: "secondarySmall"; title: qsTr("History"); symbolName: "clock.arrow.circlepath"; size: "small" }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacing.sm
                            PrimaryButton { objectName: "primaryRegular"; title: qsTr("Export PDF"); symbolName: "doc.richtext"; size: "regular" }
                            SecondaryButton { objectName: "secondaryRegular"; title: qsTr("Copy JSON"); symbolName: "doc.on.doc"; size: "regular" }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spacing.sm
                            PrimaryButton { objectName: "primaryLarge"; title: qsTr("Start scan"); size: "large" }
                            SecondaryButton { objectName: "secondaryDisabled"; title: qsTr("Unavailable"); size: "large"; enabled: false }
                        }
                    }

                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 100
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.spacing.lg

                    GallerySection {
                        objectName: "typographySection"
                        title: qsTr("Typography")

                        Repeater {
                            model: ["largeTitle", "title", "title2", "title3", "headline", "body", "callout",
                                    "subheadline", "footnote", "caption", "caption2", "titleRounded",
                                    "headlineRounded", "titleBold", "caption2Semibold"]
                            RowLayout {
                                id: fontSample
                                required property string modelData
                                Layout.fillWidth: true
                                spacing: Theme.spacing.sm
                                Text {
                                    Layout.fillWidth: true
                                    text: qsTr("Ready for review")
                                    font: Theme.fonts[fontSample.modelData]
                                    color: Theme.colors.primaryText
                                    elide: Text.ElideRight
                                }
                                Text {
                                    text: fontSample.modelData + " · " + Theme.fonts[fontSample.modelData].pixelSize
                                    font: Theme.fonts.caption
                                    color: Theme.colors.secondaryText
                                }
                            }
                        }
                    }

                    GallerySection {
                        objectName: "measuresSection"
                        title: qsTr("Spacing, radii and shadows")

                        Repeater {
                            model: ["xxxs", "xxs", "xs", "sm", "md", "lg", "xl", "xxl", "xxxl"]
                            RowLayout {
                                id: spacingSample
                                required property string modelData
                                spacing: Theme.spacing.sm
                                Text {
                                    Layout.preferredWidth: 72
                                    text: spacingSample.modelData + " · " + Theme.spacing[spacingSample.modelData]
                                    font: Theme.fonts.caption
                                    color: Theme.colors.secondaryText
                                }
                                Rectangle {
                                    implicitWidth: Theme.spacing[spacingSample.modelData] * 3
                                    implicitHeight: 8
                                    radius: 4
                                    color: Theme.colors.accent
                                }
                            }
                        }
                        FlowLayout {
                            Layout.fillWidth: true
                            Layout.topMargin: Theme.spacing.sm
                            spacing: Theme.spacing.md
                            Repeater {
                                model: ["sm", "md", "lg", "xl", "xxl", "pill"]
                                Column {
                                    id: radiusSample
                                    required property string modelData
                                    spacing: Theme.spacing.xs
                                    Rectangle {
                                        width: 56
                                        height: 40
                                        radius: Math.min(Theme.radius[radiusSample.modelData], height / 2)
                                        color: Theme.colors.overlayMedium
                                        border.width: 1
                                        border.color: Theme.colors.overlayStrong
                                    }
                                    Text {
                                        text: radiusSample.modelData
                                        font: Theme.fonts.caption
                                        color: Theme.colors.secondaryText
                                    }
                                }
                            }
                        }
                        RowLayout {
                            Layout.topMargin: Theme.spacing.md
                            Layout.bottomMargin: Theme.spacing.sm
                            spacing: Theme.spacing.xl
                            ShadowSample { name: "small"; shadow: Theme.shadows.small }
                            ShadowSample { name: "medium"; shadow: Theme.shadows.medium }
                            ShadowSample { name: "large"; shadow: Theme.shadows.large }
                        }
                    }

                }
            }

            GallerySection {
                objectName: "symbolsSection"
                title: qsTr("Symbols")

                FlowLayout {
                    objectName: "symbolFlow"
                    Layout.fillWidth: true
                    spacing: Theme.spacing.md
                    Repeater {
                        model: gallery.model ? gallery.model.symbolNames : []
                        SymbolIcon {
                            required property string modelData
                            symbolName: modelData
                            color: Theme.colors.primaryText
                            size: 18
                        }
                    }
                    SymbolIcon {
                        objectName: "fallbackSymbol"
                        symbolName: "no.such.symbol"
                        color: Theme.colors.secondaryText
                        size: 18
                    }
                }
            }
        }
    }
}
