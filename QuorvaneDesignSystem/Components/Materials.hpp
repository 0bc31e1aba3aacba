#pragma once
// The translucent materials cards are filled with. Without a blurring
// compositor behind the window a material is a translucent tint of the
// window's own tone: thinner materials let more of the backdrop through.

#include "QuorvaneDesignSystem/Tokens/Color.hpp"

namespace quorvane::design {

enum class Material { ultraThin, thin, regular, thick };

constexpr Rgba materialFill(Material material, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    const Rgba tone = dark ? srgb(0.16, 0.16, 0.18) : srgb(0.985, 0.985, 0.99);
    switch (material) {
    case Material::ultraThin: return tone.withOpacity(dark ? 0.42 : 0.5);
    case Material::thin: return tone.withOpacity(dark ? 0.56 : 0.62);
    case Material::regular: return tone.withOpacity(dark ? 0.7 : 0.74);
    case Material::thick: return tone.withOpacity(dark ? 0.84 : 0.86);
    }
    return tone;
}

}  // namespace quorvane::design
