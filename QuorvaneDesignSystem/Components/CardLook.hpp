#pragma once
// How a glass card looks for a theme, colour scheme and card style: the
// rules behind the GlassCard component, kept apart so they are tested
// without drawing.

#include <optional>

#include "QuorvaneDesignSystem/Components/Materials.hpp"
#include "QuorvaneDesignSystem/Tokens/Theme.hpp"

namespace quorvane::design {

enum class GlassCardStyle { liquid, document };

// What a card stores: a document card ignores the given radius, material,
// emphasis and padding and keeps 16, thin, not emphasized and 16.
struct GlassCardParameters {
    GlassCardStyle style = GlassCardStyle::liquid;
    double cornerRadius = Theme::CornerRadius::xxl;
    Material material = Material::ultraThin;
    bool emphasized = false;
    double contentPadding = Theme::Spacing::lg;

    static GlassCardParameters make(GlassCardStyle style, double cornerRadius, Material material, bool emphasized,
                                    double contentPadding);
    friend bool operator==(const GlassCardParameters&, const GlassCardParameters&) = default;
};

enum class CardLookKind { glass, obsidianPanel, paperPanel };

struct CardLook {
    CardLookKind kind = CardLookKind::glass;
    // The material the glass look is filled with (glass only).
    std::optional<Material> material;
    // The background layers, bottom to top: the material or panel fill, a
    // white tint, and a black dimming layer (transparent where unused).
    Rgba base;
    Rgba tint;
    Rgba dim;
    // A top-leading to bottom-trailing sheen from this colour to clear.
    Rgba sheen;
    Rgba stroke;
    double strokeWidth = 1;
    std::optional<ShadowToken> shadow;

    // The flat colour of the stacked background layers (without the sheen).
    Rgba flatFill() const { return over(dim, over(tint, base)); }
};

CardLook cardLook(DesignTheme theme, ColorScheme scheme, const GlassCardParameters& card);

}  // namespace quorvane::design
