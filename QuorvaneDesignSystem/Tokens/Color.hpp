#pragma once
// Colours of the design system as plain sRGB values: no Qt here, so the
// token tables stay constexpr and testable without a display.

namespace quorvane::design {

enum class ColorScheme { light, dark };

// Red, green, blue in sRGB and an opacity, each between 0 and 1.
struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    constexpr Rgba withOpacity(double opacity) const { return {r, g, b, opacity}; }
    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

constexpr Rgba srgb(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
constexpr Rgba white(double opacity) { return {1, 1, 1, opacity}; }
constexpr Rgba black(double opacity) { return {0, 0, 0, opacity}; }
constexpr Rgba transparent() { return {0, 0, 0, 0}; }

// A colour that follows the appearance it is drawn in: the dark value in a
// dark appearance, the light value in a light one and whenever the
// appearance is not known.
struct DynamicColor {
    Rgba dark;
    Rgba light;

    constexpr Rgba resolve(ColorScheme scheme) const { return scheme == ColorScheme::dark ? dark : light; }
    friend constexpr bool operator==(const DynamicColor&, const DynamicColor&) = default;
};

// Source-over composition of a translucent colour on top of another; the
// result is unpremultiplied.
constexpr Rgba over(Rgba top, Rgba bottom)
{
    const double a = top.a + bottom.a * (1 - top.a);
    if (a <= 0) {
        return transparent();
    }
    auto channel = [&](double t, double b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
    return {channel(top.r, bottom.r), channel(top.g, bottom.g), channel(top.b, bottom.b), a};
}

}  // namespace quorvane::design
