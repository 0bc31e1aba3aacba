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

// Of the window, a card on it, the panel of pop-ups and a faint inset on
// any of them: the darkest in the light scheme and the lightest in the dark
// one.
Rgba hardestTextGround(DesignTheme theme, ColorScheme scheme);

// The colour as it is when it reads by ratio (with a small margin) on the
// hardest ground washed with the colour itself at washShare, else moved
// towards black (light scheme) or white (dark) just far enough; its opacity
// is kept.
Rgba readableIn(Rgba color, DesignTheme theme, ColorScheme scheme, double ratio = textContrast,
                double washShare = 0.28);

// The label and marks of a control that cannot be used now: plainly fainter
// than the secondary text, yet at 3:1 on the hardest ground, so a person
// still reads what the control will do once it can be used. (Text of an
// inactive control is exempt from the 4.5:1 of text; it keeps the 3:1 of
// large text and marks.)
Rgba disabledInk(DesignTheme theme, ColorScheme scheme);

// The fill of a filled (prominent) button that cannot be used now: a
// neutral wash in place of its tint, so it stops looking like the default
// action; its label is the disabled ink.
Rgba disabledFill(ColorScheme scheme);

}  // namespace quorvane::design
