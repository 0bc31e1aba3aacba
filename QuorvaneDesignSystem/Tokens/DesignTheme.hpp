#pragma once
// The four visual themes and their stored form under "designTheme".

#include <array>
#include <optional>
#include <string_view>

namespace quorvane::design {

enum class DesignTheme { classic, obsidian, worn, zen };

inline constexpr std::array<DesignTheme, 4> allDesignThemes{
    DesignTheme::classic, DesignTheme::obsidian, DesignTheme::worn, DesignTheme::zen};

// The preferences key that holds the selected theme's stored value.
inline constexpr std::string_view designThemeStorageKey = "designTheme";

// The stored value: "classic", "appleBlack", "tlou", "zen".
std::string_view rawValue(DesignTheme theme);
std::string_view displayName(DesignTheme theme);
std::string_view subtitle(DesignTheme theme);
std::string_view symbolName(DesignTheme theme);
// The case name ("obsidian", "worn"); used by the harness' command line.
std::string_view caseName(DesignTheme theme);

// The theme whose stored value equals text exactly; nothing otherwise.
std::optional<DesignTheme> designThemeFromRaw(std::string_view text);

// The current-theme rule: nothing stored, or a text that is no stored value
// (a case name, a display name), reads as classic.
DesignTheme designThemeFromStored(std::optional<std::string_view> stored);

}  // namespace quorvane::design
