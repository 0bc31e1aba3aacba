/*
 * Serves two fixed tables, the fallbacks for absent keys and the values a reset writes. Both are
 * static, so the returned spans stay valid after the call.
 */
#include "Quorvane/Foundation/PreferenceKeys.hpp"

#include <string>
#include <vector>

namespace quorvane::app::PreferenceKeys {

std::span<const KeyDefault> defaults()
{
    static const std::vector<KeyDefault> table = {
        {colorSchemePreference, std::string("auto")},
        {designTheme, std::string("classic")},
        {accessibilityNutritionEnabled, true},
        {scanNotificationsEnabled, true},
        {autoCheckCriteriaUpdates, true},
        {aiExplainerEnabled, false},
        {aiModel, std::string("claude-haiku-4-5")},
        {hasSeenOnboarding, false},
        {reduceMotion, false},
    };
    return table;
}

// Differs from defaults() in three keys: appLanguage is only here, while hasSeenOnboarding and
// reduceMotion are only there, so a reset leaves those two as stored.
std::span<const KeyDefault> resetValues()
{
    static const std::vector<KeyDefault> table = {
        {appLanguage, std::string("en")},
        {colorSchemePreference, std::string("auto")},
        {designTheme, std::string("classic")},
        {accessibilityNutritionEnabled, true},
        {scanNotificationsEnabled, true},
        {autoCheckCriteriaUpdates, true},
        {aiExplainerEnabled, false},
        {aiModel, std::string("claude-haiku-4-5")},
    };
    return table;
}

// Stores explicit values instead of removing keys, so appLanguage ends up present as "en" and no
// longer absent.
void resetPreferences(Preferences& preferences)
{
    for (const KeyDefault& entry : resetValues()) {
        preferences.setValue(entry.key, entry.value);
    }
}

std::optional<PreferenceValue> defaultValue(std::string_view key)
{
    for (const KeyDefault& entry : defaults()) {
        if (entry.key == key) {
            return entry.value;
        }
    }
    return std::nullopt;
}

}  // namespace quorvane::app::PreferenceKeys
