#pragma once
// Colours that read wherever a theme draws text: the grounds text lies on
// (the window, the cards on it, faint insets on either, a wash of the text's
// own colour for badges and pills) and a colour moved just far enough that
// it reads on the hardest of them. The text colours the views take from the
// theme (secondary text, the status colours) go through it, so every theme
// and scheme keeps text at 4.5:1 and marks at 3:1.

#include "QuorvaneDesignSystem/Tokens/Contrast.hpp"
#include "QuorvaneDesignSystem/Tokens/DesignTheme.hpp"

namespace quorvane::design {

// Of the window, a card on it and a faint inset on either: the darkest in
// the light scheme and the lightest in the dark one.
Rgba hardestTextGround(DesignTheme theme, ColorScheme scheme);

// The colour as it is when it reads by ratio (with a small margin) on the
// hardest ground washed with the colour itself at washShare, else moved
// towards black (light scheme) or white (dark) just far enough; its opacity
// is kept.
Rgba readableIn(Rgba color, DesignTheme theme, ColorScheme scheme, double ratio = textContrast,
                double washShare = 0.28);

}  // namespace quorvane::design
