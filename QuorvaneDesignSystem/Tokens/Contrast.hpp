#pragma once
// How well one colour reads on another, by the WCAG 2 rules: the relative
// luminance of an sRGB colour and the contrast ratio of two (1 to 21). Text
// needs 4.5:1, large text and the marks of controls 3:1.

#include "QuorvaneDesignSystem/Tokens/Color.hpp"

namespace quorvane::design {

inline constexpr double textContrast = 4.5;
inline constexpr double largeTextContrast = 3.0;

// Of the colour's red, green and blue (its opacity is not looked at).
double relativeLuminance(Rgba color);
// Of two opaque colours, in either order.
double contrastRatio(Rgba a, Rgba b);

// The ink as it is when it reads on the fill by at least ratio, else the
// ink taken towards black (on a light fill) or white (on a dark one) just
// far enough that it does; opaque. A translucent ink is first laid on the
// fill, and a translucent fill on the backdrop.
Rgba legibleOn(Rgba ink, Rgba fill, Rgba backdrop, double ratio = textContrast);

// Black or white, whichever reads better on the fill (laid on the
// backdrop): the label of a button filled with a tint.
Rgba labelOn(Rgba fill, Rgba backdrop);

}  // namespace quorvane::design
