#pragma once
// The two cloud AI providers an issue can be explained by. Each has one
// keyring entry for the user's API key.

#include <array>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace quorvane {

enum class AIProvider { anthropic, openAI };

inline constexpr std::array<AIProvider, 2> allAIProviders{AIProvider::anthropic, AIProvider::openAI};

// "anthropic" or "openAI": the stored form.
std::string_view rawValue(AIProvider provider);
// Exactly the two raw values, case-sensitive; anything else gives nothing.
std::optional<AIProvider> aiProviderFromRawValue(std::string_view raw);

// "Anthropic" / "OpenAI" (product names, not translated).
std::string_view displayName(AIProvider provider);
// What the empty key field shows: the provider's key prefix and an ellipsis.
std::string_view keyPlaceholder(AIProvider provider);
// The keyring account that holds the provider's key.
std::string_view keyringAccount(AIProvider provider);
// The fixed prefix of a masked key.
std::string_view maskPrefix(AIProvider provider);

// JSON form: the raw value; decoding any other text fails.
void to_json(nlohmann::json& json, AIProvider provider);
void from_json(const nlohmann::json& json, AIProvider& provider);

}  // namespace quorvane
