#pragma once
// The window's themed backdrop: four linear gradients stacked back to
// front (the theme's base, a tint wash from the top-leading corner, a
// sheen from the top and a shade from the bottom), chosen by the stored
// design theme and the colour scheme.

#include <array>
#include <string_view>
#include <vector>

#include "QuorvaneDesignSystem/Tokens/Color.hpp"
#include "QuorvaneDesignSystem/Tokens/DesignTheme.hpp"
#include "QuorvaneDesignSystem/Tokens/Theme.hpp"

namespace quorvane::app {

struct BackdropLayer {
    design::UnitPoint start;
    design::UnitPoint end;
    // Evenly spaced from 0 to 1.
    std::vector<design::Rgba> colors;

    bool operator==(const BackdropLayer&) const = default;
};

// The stored value decides exactly ("classic", "appleBlack", "tlou",
// "zen"); any other text draws the classic backdrop.
std::array<BackdropLayer, 4> chromeBackground(std::string_view storedTheme, design::ColorScheme scheme);

}  // namespace quorvane::app
