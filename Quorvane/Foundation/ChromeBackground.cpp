/*
 * Turns a stored theme text and a colour scheme into four gradient layers of plain data; nothing
 * is drawn here or kept between calls. The text is resolved to a theme once, and that theme with
 * the dark flag picks the base colours and the tint wash. The two last layers depend on the dark
 * flag alone. The order of the array is the stacking order, so the base has to stay first.
 */
#include "Quorvane/Foundation/ChromeBackground.hpp"

namespace quorvane::app {

namespace {

using design::ColorScheme;
using design::DesignTheme;
using design::Rgba;
using design::srgb;
using design::UnitPoint;

// x runs from the leading edge and y from the top, so a y of 1 is the bottom edge.
constexpr UnitPoint top{0.5, 0};
constexpr UnitPoint bottom{0.5, 1};
constexpr UnitPoint topLeading{0, 0};
constexpr UnitPoint bottomTrailing{1, 1};

BackdropLayer base(DesignTheme theme, bool dark)
{
    switch (theme) {
    case DesignTheme::obsidian:
        if (dark) {
            return {top, bottom, {srgb(0, 0, 0), srgb(0.02, 0.022, 0.026), srgb(0, 0, 0)}};
        }
        break;  // the light scheme is classic's
    case DesignTheme::worn:
        // Both arms name BackdropLayer because a bare braced list has no type for the conditional
        // operator to work with.
        return dark ? BackdropLayer{topLeading, bottomTrailing,
                                    {srgb(0.055, 0.058, 0.05), srgb(0.155, 0.142, 0.104), srgb(0.06, 0.064, 0.055)}}
                    : BackdropLayer{topLeading, bottomTrailing,
                                    {srgb(0.948, 0.92, 0.812), srgb(0.87, 0.835, 0.72), srgb(0.76, 0.72, 0.6)}};
    case DesignTheme::zen:
        return dark ? BackdropLayer{topLeading, bottomTrailing,
                                    {srgb(0.03, 0.07, 0.052), srgb(0.078, 0.132, 0.1), srgb(0.028, 0.05, 0.038)}}
                    : BackdropLayer{topLeading, bottomTrailing,
                                    {srgb(0.958, 0.952, 0.898), srgb(0.884, 0.914, 0.81), srgb(0.79, 0.85, 0.72)}};
    case DesignTheme::classic: break;
    }
    // Reached by classic in both schemes and by obsidian in the light one.
    return dark ? BackdropLayer{top, bottom, {srgb(0.118, 0.122, 0.128), srgb(0.103, 0.108, 0.113),
                                              srgb(0.086, 0.09, 0.094)}}
                : BackdropLayer{top, bottom, {srgb(0.986, 0.988, 0.992), srgb(0.962, 0.968, 0.976),
                                              srgb(0.936, 0.946, 0.96)}};
}

BackdropLayer tintWash(DesignTheme theme, bool dark)
{
    // Blue and navy stay in place for classic and obsidian; worn and zen replace both.
    Rgba first = design::Theme::Colors::blue;
    Rgba second = design::Theme::Colors::navy;
    if (theme == DesignTheme::worn) {
        first = srgb(0.76, 0.58, 0.3);
        second = srgb(0.33, 0.285, 0.15);
    } else if (theme == DesignTheme::zen) {
        first = srgb(0.27, 0.56, 0.36);
        second = srgb(0.12, 0.36, 0.24);
    }
    // The three stops are evenly spaced: the first colour sits in the corner, the second halfway
    // at (0.39, 0.29), and the wash has faded out at (0.78, 0.58).
    return {topLeading,
            {0.78, 0.58},
            {first.withOpacity(dark ? 0.04 : 0.024), second.withOpacity(dark ? 0.03 : 0.01), design::transparent()}};
}

}  // namespace

std::array<BackdropLayer, 4> chromeBackground(std::string_view storedTheme, design::ColorScheme scheme)
{
    const DesignTheme theme = design::designThemeFromRaw(storedTheme).value_or(DesignTheme::classic);
    const bool dark = scheme == ColorScheme::dark;
    // The sheen fades out 0.42 of the way down, while the shade runs upwards from the bottom edge
    // to 0.4. In the dark scheme the shade has opacity 0, but its layer stays, as the array holds
    // four in either scheme.
    return {
        base(theme, dark),
        tintWash(theme, dark),
        BackdropLayer{top, {0.5, 0.42}, {design::white(dark ? 0.018 : 0.04), design::transparent()}},
        BackdropLayer{bottom, {0.5, 0.4}, {design::black(dark ? 0 : 0.016), design::transparent()}},
    };
}

}  // namespace quorvane::app
