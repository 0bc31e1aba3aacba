#pragma once
// Colours and measures of the small shared components: status badges,
// chips and the two full-width buttons.

#include "QuorvaneDesignSystem/Tokens/Theme.hpp"

namespace quorvane::design {

enum class BadgeStatus { success, warning, error, info, custom };

struct BadgeLook {
    Rgba symbol;
    Rgba text;
    Rgba fill;
    Rgba edge;
    friend constexpr bool operator==(const BadgeLook&, const BadgeLook&) = default;
};

// custom is the colour of a custom status and is ignored otherwise.
BadgeLook badgeLook(BadgeStatus status, ColorScheme scheme, Rgba custom = {});

inline constexpr double badgeSpacing = 8;
inline constexpr double badgeHorizontalPadding = 16;
inline constexpr double badgeVerticalPadding = 8;

enum class ChipSize { small, medium, large };

struct ChipMetrics {
    TextStyle textStyle;
    double horizontalPadding;
    double verticalPadding;
    friend constexpr bool operator==(const ChipMetrics&, const ChipMetrics&) = default;
};

constexpr ChipMetrics chipMetrics(ChipSize size)
{
    switch (size) {
    case ChipSize::small: return {TextStyle::caption2, 8, 4};
    case ChipSize::medium: return {TextStyle::caption, 12, 8};
    case ChipSize::large: return {TextStyle::footnote, 16, 12};
    }
    return {TextStyle::caption, 12, 8};
}

// The control sizes of the buttons.
enum class ControlSize { small, regular, large };

struct ButtonMetrics {
    double height;
    double horizontalPadding;
    TextStyle textStyle;
    double iconSize;
    friend constexpr bool operator==(const ButtonMetrics&, const ButtonMetrics&) = default;
};

constexpr ButtonMetrics buttonMetrics(ControlSize size)
{
    switch (size) {
    case ControlSize::small: return {24, 10, TextStyle::callout, 12};
    case ControlSize::regular: return {30, 14, TextStyle::body, 14};
    case ControlSize::large: return {38, 18, TextStyle::title3, 16};
    }
    return {30, 14, TextStyle::body, 14};
}

}  // namespace quorvane::design
