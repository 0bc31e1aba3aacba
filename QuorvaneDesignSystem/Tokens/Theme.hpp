/*
 * Holds the design tokens as compile-time constants and small constexpr functions, so they need no
 * set-up and share no mutable state. Plain value types describe stops, gradients, fonts and
 * shadows, and the nested Theme namespaces fill them in. Base colours come first because later
 * tokens are built from them: the brand glows, rings and radial glows all take their tints from
 * Colors. Tokens that vary take the colour scheme, and in Brand also the theme, and work out their
 * value on each call.
 */
#pragma once
// Every design token as a constexpr value: colours in sRGB, gradients as
// their geometry and colour stops, typography as text style, design and
// weight, and the spacing, layout, radius and shadow measures in points
// (device-independent pixels). Tokens that follow the colour scheme are
// functions of it. The QML singleton Theme exposes the same values.

#include <array>
#include <cstddef>
#include <numbers>

#include "QuorvaneDesignSystem/Tokens/Color.hpp"
#include "QuorvaneDesignSystem/Tokens/DesignTheme.hpp"

namespace quorvane::design {

// Up to four colours spread evenly from start to end.
struct ColorStops {
    // Only the first count entries are stops; the rest keep their default value and must not be
    // drawn.
    std::array<Rgba, 4> colors{};
    std::size_t count = 0;

    constexpr double position(std::size_t index) const
    {
        // Four stops sit at 0, 1/3, 2/3 and 1. With one stop or none the answer is 0, which avoids
        // dividing by zero and, for an empty list, the wrap-around of count - 1. The index is not
        // checked against count.
        return count > 1 ? static_cast<double>(index) / static_cast<double>(count - 1) : 0.0;
    }
    // Compares all four slots, including those past count, so leave unused slots at their default
    // for equal gradients to compare equal.
    friend constexpr bool operator==(const ColorStops&, const ColorStops&) = default;
};

struct UnitPoint {
    double x = 0;
    double y = 0;
    friend constexpr bool operator==(const UnitPoint&, const UnitPoint&) = default;
};

// A full turn around the centre of the unit square, clockwise from
// startAngle (radians, 0 = trailing edge, -pi/2 = top) to endAngle.
struct AngularGradient {
    UnitPoint center;
    double startAngle = 0;
    double endAngle = 0;
    ColorStops stops;
};

// The centre is a fraction of the box, but the radii are lengths: glow() pairs a centre of 0.5,
// 0.5 with radii 8 and 260. The glow therefore does not grow with the box it is drawn in.
struct RadialGradient {
    UnitPoint center;
    double startRadius = 0;
    double endRadius = 0;
    ColorStops stops;
};

struct LinearGradient {
    UnitPoint start;
    UnitPoint end;
    ColorStops stops;
};

// A new style also needs a case in Typography::pixelSize, or it silently gets the fallback size.
enum class TextStyle { largeTitle, title, title2, title3, headline, body, callout, subheadline, footnote, caption, caption2 };
enum class FontDesign { standard, rounded };
enum class FontWeight { regular, medium, semibold, bold };

// Carries no size of its own; that comes from the style through Typography::pixelSize.
struct FontToken {
    TextStyle style;
    FontDesign design;
    FontWeight weight;
    friend constexpr bool operator==(const FontToken&, const FontToken&) = default;
};

// The members are filled by position in the Shadow functions, so their order matters: radius, x
// and y are all doubles and a swap would still compile.
struct ShadowToken {
    Rgba color;
    double radius = 0;
    double x = 0;
    double y = 0;
    friend constexpr bool operator==(const ShadowToken&, const ShadowToken&) = default;
};

namespace Theme {

namespace Colors {
// The platform's label colours and accent (the counterparts of the
// system's primary and secondary label colour and the default blue accent).
inline constexpr DynamicColor primaryText{white(0.85), black(0.85)};
// The colour for the dark scheme comes first in these pairs: white at 0.55 there, black at 0.5 on
// light.
inline constexpr DynamicColor secondaryText{white(0.55), black(0.5)};
inline constexpr DynamicColor accent{srgb(0.039, 0.518, 1.0), srgb(0.0, 0.478, 1.0)};

inline constexpr Rgba blue = srgb(0.0, 0.478, 1.0);
inline constexpr Rgba blueLight = srgb(0.2, 0.624, 1.0);
inline constexpr Rgba green = srgb(0.196, 0.769, 0.451);
inline constexpr Rgba greenLight = srgb(0.302, 0.847, 0.561);
inline constexpr Rgba orange = srgb(0.961, 0.643, 0.149);
inline constexpr Rgba amber = srgb(1.0, 0.722, 0.231);
inline constexpr Rgba red = srgb(0.937, 0.231, 0.353);
inline constexpr Rgba redLight = srgb(1.0, 0.349, 0.451);
inline constexpr Rgba navy = srgb(0.094, 0.227, 0.475);
inline constexpr Rgba navyLight = srgb(0.196, 0.341, 0.612);

// An alias with one value for both schemes, as is error below; successText and errorText are the
// pairs that adapt.
inline constexpr Rgba success = green;
// The system orange, which adapts to the appearance.
inline constexpr DynamicColor warning{srgb(1.0, 0.624, 0.039), srgb(1.0, 0.584, 0.0)};
inline constexpr Rgba error = red;
inline constexpr Rgba clear = transparent();
inline constexpr Rgba clear2 = transparent();
inline constexpr Rgba clear3 = transparent();

inline constexpr DynamicColor info{srgb(0.38, 0.69, 1.0), srgb(0.0, 0.38, 0.78)};
// The first colours of this pair and the next two repeat greenLight, amber and redLight as
// numbers, so a change to those constants does not reach them.
inline constexpr DynamicColor successText{srgb(0.302, 0.847, 0.561), srgb(0.102, 0.478, 0.22)};
inline constexpr DynamicColor warningText{srgb(1.0, 0.722, 0.231), srgb(0.627, 0.361, 0.0)};
inline constexpr DynamicColor errorText{srgb(1.0, 0.349, 0.451), srgb(0.69, 0.09, 0.165)};

constexpr Rgba amberForScheme(ColorScheme scheme)
{
    // Gives the same two colours as warningText, for callers that hold a scheme; keep both in
    // step.
    return scheme == ColorScheme::dark ? amber : srgb(0.627, 0.361, 0.0);
}
// Lightens a dark surface with white and darkens a light one with black. The dark opacity comes
// first, and swapped arguments would still compile.
constexpr Rgba adaptiveOverlay(ColorScheme scheme, double dark, double light)
{
    return scheme == ColorScheme::dark ? white(dark) : black(light);
}
constexpr Rgba overlaySubtle(ColorScheme scheme) { return adaptiveOverlay(scheme, 0.045, 0.028); }
constexpr Rgba overlayStrong(ColorScheme scheme) { return adaptiveOverlay(scheme, 0.1, 0.075); }
constexpr Rgba overlayMedium(ColorScheme scheme) { return adaptiveOverlay(scheme, 0.08, 0.06); }
// The rules by which a card derives its edge and shadow from a base opacity.
constexpr Rgba cardStroke(ColorScheme scheme, double base)
{
    // A base of 0.08 gives white at 0.12 on dark and black at 0.084 on light. Nothing is clamped
    // here, so a base above about 0.66 takes the dark opacity past 1.
    return scheme == ColorScheme::dark ? white(1.5 * base) : black(1.05 * base);
}
constexpr Rgba cardShadow(ColorScheme scheme, double base)
{
    // The shadow is black in both schemes but far stronger on dark, where it is harder to see: a
    // base of 0.05 gives 0.21 against 0.0675. The dark opacity passes 1 once the base exceeds
    // about 0.238.
    return scheme == ColorScheme::dark ? black(4.2 * base) : black(1.35 * base);
}
}  // namespace Colors

// Palette aliases of the app itself: the window backdrop each theme is
// drawn on and the soft glow that tints it.
namespace Brand {
constexpr Rgba windowBackground(DesignTheme theme, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    switch (theme) {
    case DesignTheme::obsidian:
        return dark ? srgb(0.043, 0.043, 0.051) : srgb(0.949, 0.949, 0.965);
    case DesignTheme::worn:
        return dark ? srgb(0.086, 0.08, 0.063) : srgb(0.953, 0.933, 0.875);
    case DesignTheme::zen:
        return dark ? srgb(0.035, 0.071, 0.055) : srgb(0.957, 0.965, 0.925);
    // Classic leaves the switch and takes the return below it, which also gives every path a
    // result. The other two theme switches here work the same way.
    case DesignTheme::classic:
        break;
    }
    return dark ? srgb(0.114, 0.118, 0.133) : srgb(0.949, 0.949, 0.965);
}
constexpr Rgba backdropGlow(DesignTheme theme, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    switch (theme) {
    case DesignTheme::obsidian:
        // Opacity 0 means that dark obsidian shows no glow, so its near-black backdrop stays
        // neutral.
        return dark ? white(0.0) : Colors::blue.withOpacity(0.1);
    case DesignTheme::worn:
        // The tint is the same in both schemes and only its opacity changes, stronger on light.
        return dark ? srgb(0.76, 0.61, 0.33, 0.1) : srgb(0.76, 0.61, 0.33, 0.16);
    case DesignTheme::zen:
        return dark ? srgb(0.48, 0.71, 0.52, 0.1) : srgb(0.48, 0.71, 0.52, 0.18);
    case DesignTheme::classic:
        break;
    }
    return dark ? Colors::blue.withOpacity(0.14) : Colors::blue.withOpacity(0.1);
}
// The panel of pop-ups, menus and dialogs: opaque, lifted a step above
// the window it opens over.
constexpr Rgba panelBackground(DesignTheme theme, ColorScheme scheme)
{
    // Keep these in step with windowBackground. Dark classic, for example, goes from 0.114 to
    // 0.169 in red, and the light panels are at or near white because their windows are already
    // pale.
    const bool dark = scheme == ColorScheme::dark;
    switch (theme) {
    case DesignTheme::obsidian:
        return dark ? srgb(0.11, 0.11, 0.122) : srgb(1.0, 1.0, 1.0);
    case DesignTheme::worn:
        return dark ? srgb(0.161, 0.149, 0.122) : srgb(0.992, 0.98, 0.945);
    case DesignTheme::zen:
        return dark ? srgb(0.086, 0.137, 0.11) : srgb(0.992, 0.996, 0.976);
    case DesignTheme::classic:
        break;
    }
    return dark ? srgb(0.169, 0.176, 0.196) : srgb(1.0, 1.0, 1.0);
}
}  // namespace Brand

namespace Gradients {
inline constexpr UnitPoint center{0.5, 0.5};
inline constexpr double ringStart = -std::numbers::pi / 2;
// Exactly 2 pi past ringStart, so a ring closes where it began, at the top.
inline constexpr double ringEnd = 3 * std::numbers::pi / 2;

// The first and last colours of each ring are the same, so no seam shows where the turn ends. With
// four stops, the two inner colours sit a third and two thirds of the way round.
inline constexpr AngularGradient greenRing{
    center, ringStart, ringEnd, {{Colors::green, srgb(0.396, 0.847, 0.561), Colors::blue, Colors::green}, 4}};
inline constexpr AngularGradient orangeRing{
    center, ringStart, ringEnd, {{Colors::orange, srgb(1.0, 0.769, 0.349), srgb(0.961, 0.498, 0.149), Colors::orange}, 4}};
inline constexpr AngularGradient redRing{
    center, ringStart, ringEnd, {{Colors::red, Colors::redLight, srgb(0.835, 0.18, 0.302), Colors::red}, 4}};

constexpr RadialGradient glow(Rgba first, Rgba second)
{
    // Three stops put the first colour at radius 8, the second halfway at 134 and full
    // transparency at 260, so the glow fades out without an edge.
    return {center, 8, 260, {{first, second, Colors::clear}, 3}};
}
constexpr RadialGradient greenGlow(ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    // On dark, green starts at 0.32 and passes into blue at 0.18; light uses lower opacities, as
    // in the other two glows.
    return glow(Colors::green.withOpacity(dark ? 0.32 : 0.22), Colors::blue.withOpacity(dark ? 0.18 : 0.1));
}
constexpr RadialGradient orangeGlow(ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    // The second colour is the third stop of orangeRing written out again; redGlow does the same
    // with redRing. Change ring and glow together.
    return glow(Colors::orange.withOpacity(dark ? 0.34 : 0.24), srgb(0.961, 0.498, 0.149, dark ? 0.16 : 0.08));
}
constexpr RadialGradient redGlow(ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    return glow(Colors::red.withOpacity(dark ? 0.36 : 0.24), srgb(0.835, 0.18, 0.302, dark ? 0.18 : 0.1));
}

// Runs along the diagonal from the top left corner to the bottom right.
inline constexpr LinearGradient blueToNavy{{0, 0}, {1, 1}, {{Colors::blue, Colors::navy}, 2}};
}  // namespace Gradients

namespace Typography {
inline constexpr FontToken largeTitle{TextStyle::largeTitle, FontDesign::standard, FontWeight::bold};
inline constexpr FontToken title{TextStyle::title, FontDesign::standard, FontWeight::bold};
inline constexpr FontToken title2{TextStyle::title2, FontDesign::standard, FontWeight::bold};
inline constexpr FontToken title3{TextStyle::title3, FontDesign::standard, FontWeight::semibold};
inline constexpr FontToken headline{TextStyle::headline, FontDesign::standard, FontWeight::semibold};
inline constexpr FontToken body{TextStyle::body, FontDesign::standard, FontWeight::regular};
inline constexpr FontToken callout{TextStyle::callout, FontDesign::standard, FontWeight::regular};
inline constexpr FontToken subheadline{TextStyle::subheadline, FontDesign::standard, FontWeight::regular};
inline constexpr FontToken footnote{TextStyle::footnote, FontDesign::standard, FontWeight::regular};
inline constexpr FontToken caption{TextStyle::caption, FontDesign::standard, FontWeight::regular};
inline constexpr FontToken caption2{TextStyle::caption2, FontDesign::standard, FontWeight::regular};
inline constexpr FontToken titleRounded{TextStyle::title, FontDesign::rounded, FontWeight::bold};
inline constexpr FontToken headlineRounded{TextStyle::headline, FontDesign::rounded, FontWeight::semibold};
// The title token is already bold, so this is only a second name for it and follows any change to
// it.
inline constexpr FontToken titleBold = title;
inline constexpr FontToken caption2Semibold{TextStyle::caption2, FontDesign::standard, FontWeight::semibold};

// The desktop sizes of the text styles, in pixels.
constexpr double pixelSize(TextStyle style)
{
    // Without a default case, compilers can warn when a style is left out. Several styles share a
    // size: headline and body are both 13 and differ by weight in their tokens.
    switch (style) {
    case TextStyle::largeTitle: return 26;
    case TextStyle::title: return 22;
    case TextStyle::title2: return 17;
    case TextStyle::title3: return 15;
    case TextStyle::headline: return 13;
    case TextStyle::body: return 13;
    case TextStyle::callout: return 12;
    case TextStyle::subheadline: return 11;
    case TextStyle::footnote: return 10;
    case TextStyle::caption: return 10;
    case TextStyle::caption2: return 10;
    }
    // For a value outside the enum; the same size as body.
    return 13;
}
}  // namespace Typography

namespace Spacing {
inline constexpr double xxxs = 2;
inline constexpr double xxs = 3;
inline constexpr double xs = 4;
inline constexpr double sm = 8;
inline constexpr double md = 12;
inline constexpr double lg = 16;
inline constexpr double xl = 24;
inline constexpr double xxl = 32;
inline constexpr double xxxl = 48;
}  // namespace Spacing

namespace Layout {
inline constexpr double maxContentWidth = 880;
}

namespace CornerRadius {
inline constexpr double sm = 8;
inline constexpr double md = 12;
inline constexpr double lg = 16;
// The names match Spacing only up to lg: xl is 20 here but 24 there, so the two scales are not
// interchangeable.
inline constexpr double xl = 20;
inline constexpr double xxl = 24;
// Far more than half the height of an ordinary control, meant to round its ends completely rather
// than to be a measured radius.
inline constexpr double pill = 999;
}  // namespace CornerRadius

namespace Shadow {
// All three sizes share this colour, five times as opaque on dark (0.3 against 0.06), so a change
// here affects every shadow token.
constexpr Rgba color(ColorScheme scheme) { return black(scheme == ColorScheme::dark ? 0.3 : 0.06); }
constexpr ShadowToken small(ColorScheme scheme) { return {color(scheme), 8, 0, 2}; }
constexpr ShadowToken medium(ColorScheme scheme) { return {color(scheme), 16, 0, 4}; }
// The offset doubles from medium, 4 to 8, while the radius grows only from 16 to 20, so the shadow
// drops lower more than it spreads.
constexpr ShadowToken large(ColorScheme scheme) { return {color(scheme), 20, 0, 8}; }
}  // namespace Shadow

}  // namespace Theme
}  // namespace quorvane::design
