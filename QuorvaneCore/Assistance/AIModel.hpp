#pragma once
// The AI models an issue can be explained by: a fast and an expert model for
// each provider. The raw value of a model is the provider's model id; the
// remote app configuration may replace the id that is actually sent.

#include "QuorvaneCore/Assistance/AIProvider.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

class Preferences;

enum class AIModel { anthropicFast, anthropicExpert, openAIFast, openAIExpert };

// Declaration order, which is the order of every model menu.
inline constexpr std::array<AIModel, 4> allAIModels{AIModel::anthropicFast, AIModel::anthropicExpert,
                                                    AIModel::openAIFast, AIModel::openAIExpert};

// Preference keys the explainer reads.
inline constexpr std::string_view aiModelPreferenceKey = "aiModel";
inline constexpr std::string_view aiModelPreferenceDefault = "claude-haiku-4-5";
inline constexpr std::string_view aiExplainerEnabledPreferenceKey = "aiExplainerEnabled";
// A JSON object from override key to model id, written by the app
// configuration (see encodeAIModelOverrides).
inline constexpr std::string_view aiModelOverridesPreferenceKey = "quorvane.aiModelOverrides";

// The provider's model id: "claude-haiku-4-5", "claude-sonnet-4-5",
// "gpt-5-mini", "gpt-5".
std::string_view rawValue(AIModel model);
// Only the four current ids; anything else gives nothing.
std::optional<AIModel> aiModelFromRawValue(std::string_view raw);
// Maps an id stored by this or an older version to a model: exact,
// case-sensitive, untrimmed; anything unknown (the empty text too) gives
// anthropicFast.
AIModel aiModelFromStoredID(std::string_view storedID);
// The current id for a stored one.
std::string_view canonicalStoredID(std::string_view storedID);

AIProvider provider(AIModel model);
// The case name, under which the app configuration overrides the id.
std::string_view overrideKey(AIModel model);

// Labels of the model menus, in the language given.
std::string modeLabel(AIModel model, const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string tagline(AIModel model, const LocalizationBundle& in = LocalizedString::localizationBundle());
std::string usageTier(AIModel model, const LocalizationBundle& in = LocalizedString::localizationBundle());

// The id put into a request: the model's override when the stored overrides
// are a valid object of texts and the entry, trimmed, is a well-formed model
// id (1 to 128 letters, digits and . _ - : / @); otherwise the raw value.
// Read anew on every call.
std::string effectiveModelID(AIModel model, const Preferences& preferences);
std::string effectiveModelID(AIModel model);  // from Preferences::standard()

// The stored form of the overrides, and its strict reading: nothing unless
// the text is a JSON object whose values are all texts.
std::string encodeAIModelOverrides(const std::map<std::string, std::string>& overrides);
std::optional<std::map<std::string, std::string>> decodeAIModelOverrides(std::string_view stored);

}  // namespace quorvane
