/*
 * Turns a theme, a colour scheme and a card's parameters into the layers, stroke and shadow to
 * draw. The order of the checks in cardLook decides the look: dark obsidian returns first, then
 * worn and zen in either scheme, and whatever is left becomes glass. Parameters built by
 * GlassCardParameters::make already carry the fixed document values, and cardLook then reads
 * style, material and emphasis from them.
 */
#include "QuorvaneDesignSystem/Components/CardLook.hpp"

namespace quorvane::design {

GlassCardParameters GlassCardParameters::make(GlassCardStyle style, double cornerRadius, Material material,
                                              bool emphasized, double contentPadding)
{
    if (style == GlassCardStyle::document) {
        return {style, 16, Material::thin, false, 16};
    }
    return {style, cornerRadius, material, emphasized, contentPadding};
}

namespace {
struct PaperColors {
    Rgba fillDark;
    Rgba fillLight;
    Rgba edgeDark;
    Rgba edgeLight;
};

constexpr PaperColors wornPaper{srgb(0.145, 0.138, 0.112), srgb(0.9, 0.872, 0.78), srgb(0.76, 0.61, 0.33, 0.3),
                                srgb(0.35, 0.27, 0.14, 0.22)};
constexpr PaperColors zenPaper{srgb(0.065, 0.118, 0.092), srgb(0.912, 0.93, 0.85), srgb(0.48, 0.71, 0.52, 0.28),
                               srgb(0.12, 0.33, 0.21, 0.2)};

// Shared by both paper themes, which differ only in the colours passed in. Material stays unset
// because the fill comes from the paper colours, and emphasis has no effect here.
CardLook paperPanel(const PaperColors& paper, bool dark, GlassCardStyle style)
{
    CardLook look;
    look.kind = CardLookKind::paperPanel;
    look.base = dark ? paper.fillDark : paper.fillLight;
    // With tint and dim transparent, flatFill comes down to the base colour alone.
    look.tint = transparent();
    look.dim = transparent();
    look.sheen = transparent();
    look.stroke = dark ? paper.edgeDark : paper.edgeLight;
    look.strokeWidth = 1;
    const bool liquid = style == GlassCardStyle::liquid;
    look.shadow = ShadowToken{black(dark ? 0.18 : 0.08), liquid ? 10.0 : 6.0, 0, liquid ? 4.0 : 2.0};
    return look;
}
}  // namespace

CardLook cardLook(DesignTheme theme, ColorScheme scheme, const GlassCardParameters& card)
{
    const bool dark = scheme == ColorScheme::dark;
    const bool document = card.style == GlassCardStyle::document;

    // Obsidian has its own panel only in the dark scheme; in the light one it falls through to
    // glass. The shadow is left empty, so this panel has none.
    if (theme == DesignTheme::obsidian && dark) {
        CardLook look;
        look.kind = CardLookKind::obsidianPanel;
        look.base = document ? srgb(0.105, 0.105, 0.117) : srgb(0.118, 0.118, 0.13);
        look.tint = transparent();
        look.dim = transparent();
        look.sheen = transparent();
        look.stroke = white(0.075);
        look.strokeWidth = 0.5;
        return look;
    }
    if (theme == DesignTheme::worn) {
        return paperPanel(wornPaper, dark, card.style);
    }
    if (theme == DesignTheme::zen) {
        return paperPanel(zenPaper, dark, card.style);
    }

    CardLook look;
    look.kind = CardLookKind::glass;
    // The card's own material counts only in the dark scheme. In the light one an ultraThin card
    // is still filled as regular, at opacity 0.74 instead of 0.5.
    look.material = dark ? card.material : Material::regular;
    look.base = materialFill(*look.material, scheme);
    // Tint and sheen work only in the light scheme and dim only in the dark one, so glass is
    // either whitened or darkened, never both.
    look.tint = white(dark ? 0.0 : (document ? 0.54 : 0.48));
    look.sheen = white(dark ? 0.0 : 0.2);
    look.dim = black(dark ? (document ? 0.075 : 0.06) : 0.0);
    const double strokeBase = document ? (dark ? 0.1 : 0.075) : (dark ? 0.09 : 0.07);
    look.stroke = Theme::Colors::cardStroke(scheme, strokeBase);
    look.strokeWidth = 1;
    const Rgba shadowColor = Theme::Colors::cardShadow(scheme, document ? 0.034 : 0.044);
    // Document is tested before emphasis, so a document card filled in without make and marked
    // emphasized still gets the document shadow.
    if (document) {
        look.shadow = ShadowToken{shadowColor, 7, 0, 3};
    } else if (card.emphasized) {
        look.shadow = ShadowToken{shadowColor, 12, 0, 5};
    } else {
        look.shadow = ShadowToken{shadowColor, 9, 0, 3};
    }
    return look;
}

}  // namespace quorvane::design
