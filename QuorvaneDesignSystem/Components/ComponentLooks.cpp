/*
 * Picks one colour for a badge's status and derives its text, fill and edge from it. The opacities
 * multiply the colour's own: a custom colour at 0.5 in the dark scheme gives a fill of 0.06 and an
 * edge of 0.08.
 */
#include "QuorvaneDesignSystem/Components/ComponentLooks.hpp"

namespace quorvane::design {

BadgeLook badgeLook(BadgeStatus status, ColorScheme scheme, Rgba custom)
{
    const bool dark = scheme == ColorScheme::dark;
    Rgba color;
    switch (status) {
    case BadgeStatus::success: color = Theme::Colors::success; break;
    case BadgeStatus::warning: color = Theme::Colors::warning.resolve(scheme); break;
    case BadgeStatus::error: color = Theme::Colors::error; break;
    case BadgeStatus::info: color = Theme::Colors::info.resolve(scheme); break;
    case BadgeStatus::custom: color = custom; break;
    }
    Rgba text = color;
    // Only warning text departs from the status colour; the symbol, fill and edge keep it.
    if (status == BadgeStatus::warning) {
        const Rgba primary = Theme::Colors::primaryText.light;
        text = dark ? Theme::Colors::amber : primary.withOpacity(primary.a * 0.9);
    }
    // Fill and edge take the status colour's own opacity times the rule's.
    return {color, text, color.withOpacity(color.a * (dark ? 0.12 : 0.24)),
            color.withOpacity(color.a * (dark ? 0.16 : 0.36))};
}

}  // namespace quorvane::design
