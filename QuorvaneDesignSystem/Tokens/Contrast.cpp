/*
 * Measures how well one colour reads on another and picks inks that read well enough. Translucent
 * colours are first flattened onto what lies beneath them, because a ratio only makes sense
 * between opaque colours.
 */
#include "QuorvaneDesignSystem/Tokens/Contrast.hpp"

#include <algorithm>
#include <cmath>

namespace quorvane::design {

namespace {
double linear(double channel)
{
    // Undoes the sRGB curve, straight near black and a power above it, since luminance adds up
    // light and not stored values.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

Rgba opaque(Rgba color) { return {color.r, color.g, color.b, 1}; }

Rgba mix(Rgba from, Rgba to, double share)
{
    return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share, from.b + (to.b - from.b) * share, 1};
}
}  // namespace

double relativeLuminance(Rgba color)
{
    return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
}

double contrastRatio(Rgba a, Rgba b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgba legibleOn(Rgba ink, Rgba fill, Rgba backdrop, double ratio)
{
    const Rgba ground = opaque(over(fill, opaque(backdrop)));
    const Rgba shown = opaque(over(ink, ground));
    if (contrastRatio(shown, ground) >= ratio) {
        return shown;
    }
    // Towards the far end: black on a light ground, white on a dark one.
    const Rgba end = contrastRatio(black(1), ground) >= contrastRatio(white(1), ground) ? black(1) : white(1);
    // Moves in steps of 5%, so the first passing candidate stays closest to the ink.
    for (int step = 1; step <= 20; ++step) {
        const Rgba candidate = mix(shown, end, step / 20.0);
        if (contrastRatio(candidate, ground) >= ratio) {
            return candidate;
        }
    }
    // Reached when even the far end falls short. The better of black and white gives at least
    // about 4.58, so 4.5 is met.
    return end;
}

Rgba labelOn(Rgba fill, Rgba backdrop)
{
    const Rgba ground = opaque(over(fill, opaque(backdrop)));
    // A tie goes to white here, but to black in legibleOn.
    return contrastRatio(black(1), ground) > contrastRatio(white(1), ground) ? black(1) : white(1);
}

}  // namespace quorvane::design
