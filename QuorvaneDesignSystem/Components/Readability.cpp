#include "QuorvaneDesignSystem/Components/Readability.hpp"

#include "QuorvaneDesignSystem/Components/CardLook.hpp"

namespace quorvane::design {

namespace {
// Margin over the ratio asked for: grounds vary a little around the ones
// taken here (a card's sheen, a glow behind the window).
constexpr double margin = 0.5;

Rgba opaque(Rgba color) { return {color.r, color.g, color.b, 1}; }
}  // namespace

Rgba hardestTextGround(DesignTheme theme, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    const Rgba window = opaque(over(Theme::Brand::backdropGlow(theme, scheme), Theme::Brand::windowBackground(theme, scheme)));
    const Rgba inset = Theme::Colors::adaptiveOverlay(scheme, 0.08, 0.07);
    Rgba hardest = window;
    const auto consider = [&](Rgba ground) {
        for (const Rgba candidate : {ground, opaque(over(inset, ground))}) {
            const double l = relativeLuminance(candidate);
            const double h = relativeLuminance(hardest);
            if (dark ? l > h : l < h) {
                hardest = candidate;
            }
        }
    };
    consider(window);
    // Pop-ups, menus and dialogs lie on their own panel.
    consider(Theme::Brand::panelBackground(theme, scheme));
    for (const auto style : {GlassCardStyle::liquid, GlassCardStyle::document}) {
        const auto card = cardLook(theme, scheme, GlassCardParameters::make(style, 16, Material::regular, false, 16));
        consider(opaque(over(card.flatFill(), window)));
    }
    return hardest;
}

Rgba readableIn(Rgba color, DesignTheme theme, ColorScheme scheme, double ratio, double washShare)
{
    const Rgba ground = opaque(over(color.withOpacity(washShare * color.a), hardestTextGround(theme, scheme)));
    const double target = ratio + margin;
    // A translucent ink (a label grey) first gains opacity, so it keeps
    // taking on the tint of what lies under it.
    for (double a = color.a; a < 1.0; a += 0.02) {
        const Rgba candidate = color.withOpacity(a);
        if (contrastRatio(opaque(over(candidate, ground)), ground) >= target) {
            return candidate;
        }
    }
    return legibleOn(opaque(color), ground, ground, target);
}

Rgba disabledInk(DesignTheme theme, ColorScheme scheme)
{
    const Rgba faint = scheme == ColorScheme::dark ? white(0.3) : black(0.3);
    return readableIn(faint, theme, scheme, largeTextContrast, 0.0);
}

Rgba disabledFill(ColorScheme scheme) { return Theme::Colors::adaptiveOverlay(scheme, 0.08, 0.07); }

}  // namespace quorvane::design
