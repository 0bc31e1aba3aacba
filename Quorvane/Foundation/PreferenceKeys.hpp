#pragma once
// The preference keys the app reads and their defaults.

#include <optional>
#include <span>
#include <string_view>

#include "QuorvaneCore/Model/Preferences.hpp"

namespace quorvane::app::PreferenceKeys {

inline constexpr std::string_view appLanguage = "appLanguage";
inline constexpr std::string_view colorSchemePreference = "colorSchemePreference";
inline constexpr std::string_view designTheme = "designTheme";
inline constexpr std::string_view accessibilityNutritionEnabled = "accessibilityNutritionEnabled";
inline constexpr std::string_view scanNotificationsEnabled = "scanNotificationsEnabled";
inline constexpr std::string_view autoCheckCriteriaUpdates = "autoCheckCriteriaUpdates";
inline constexpr std::string_view aiExplainerEnabled = "aiExplainerEnabled";
inline constexpr std::string_view aiModel = "aiModel";
inline constexpr std::string_view hasSeenOnboarding = "hasSeenOnboarding_v1";
// Reduce Motion of the app itself (the desktop's own setting counts too).
inline constexpr std::string_view reduceMotion = "reduceMotion";

struct KeyDefault {
    std::string_view key;
    PreferenceValue value;
};

// Every key with a default, in the order of the settings reset.
std::span<const KeyDefault> defaults();
// The keys the settings reset writes, in order, with the values written:
// the interface language ("en"), the appearance, the theme, the four
// switches and the AI model. The onboarding flag is not among them.
std::span<const KeyDefault> resetValues();
// Writes resetValues() to the store, one key after the other.
void resetPreferences(Preferences& preferences);

// The default of key, or nothing (appLanguage has none: the system's
// languages apply while it is absent).
std::optional<PreferenceValue> defaultValue(std::string_view key);

}  // namespace quorvane::app::PreferenceKeys
