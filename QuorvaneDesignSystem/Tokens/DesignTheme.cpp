/*
 * Maps each theme to its texts and turns a stored text back into a theme. Lookups in both
 * directions go through one table, so a theme's stored value is written down once.
 */
#include "QuorvaneDesignSystem/Tokens/DesignTheme.hpp"

namespace quorvane::design {

namespace {
struct ThemeTexts {
    std::string_view raw;
    std::string_view caseName;
    std::string_view displayName;
    std::string_view subtitle;
    std::string_view symbol;
};

// Rows must follow the order of the DesignTheme enum, as textsOf uses the enum value as index:
// worn is 2 and finds "tlou". The first column is what preferences hold, so changing it makes
// saved choices read as classic.
constexpr std::array<ThemeTexts, 4> texts{{
    {"classic", "classic", "Classic", "Quorvane base", "app"},
    {"appleBlack", "obsidian", "Obsidian", "Deep black", "moon.stars.fill"},
    {"tlou", "worn", "Worn", "Muted survival", "leaf.fill"},
    {"zen", "zen", "Zen Garden", "Garden calm", "circle.grid.cross"},
}};

const ThemeTexts& textsOf(DesignTheme theme) { return texts[static_cast<std::size_t>(theme)]; }
}  // namespace

std::string_view rawValue(DesignTheme theme) { return textsOf(theme).raw; }
std::string_view displayName(DesignTheme theme) { return textsOf(theme).displayName; }
std::string_view subtitle(DesignTheme theme) { return textsOf(theme).subtitle; }
std::string_view symbolName(DesignTheme theme) { return textsOf(theme).symbol; }
std::string_view caseName(DesignTheme theme) { return textsOf(theme).caseName; }

std::optional<DesignTheme> designThemeFromRaw(std::string_view text)
{
    for (DesignTheme theme : allDesignThemes) {
        // Compares the raw column only, case-sensitively: "appleBlack" gives obsidian, while
        // "obsidian" matches nothing.
        if (rawValue(theme) == text) {
            return theme;
        }
    }
    return std::nullopt;
}

DesignTheme designThemeFromStored(std::optional<std::string_view> stored)
{
    if (!stored) {
        return DesignTheme::classic;
    }
    return designThemeFromRaw(*stored).value_or(DesignTheme::classic);
}

}  // namespace quorvane::design
