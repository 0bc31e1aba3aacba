#include "QuorvaneCore/Assistance/AIProvider.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace quorvane {

std::string_view rawValue(AIProvider provider)
{
    switch (provider) {
    case AIProvider::anthropic: return "anthropic";
    case AIProvider::openAI: return "openAI";
    }
    return "anthropic";
}

std::optional<AIProvider> aiProviderFromRawValue(std::string_view raw)
{
    for (AIProvider provider : allAIProviders) {
        if (rawValue(provider) == raw) {
            return provider;
        }
    }
    return std::nullopt;
}

std::string_view displayName(AIProvider provider)
{
    switch (provider) {
    case AIProvider::anthropic: return "Anthropic";
    case AIProvider::openAI: return "OpenAI";
    }
    return "Anthropic";
}

std::string_view keyPlaceholder(AIProvider provider)
{
    switch (provider) {
    case AIProvider::anthropic: return "sk-ant-\u2026";
    case AIProvider::openAI: return "sk-proj-\u2026";
    }
    return "sk-ant-\u2026";
}

std::string_view keyringAccount(AIProvider provider)
{
    switch (provider) {
    case AIProvider::anthropic: return "anthropic-api-key";
    case AIProvider::openAI: return "openai-api-key";
    }
    return "anthropic-api-key";
}

std::string_view maskPrefix(AIProvider provider)
{
    switch (provider) {
    case AIProvider::anthropic: return "sk-ant-";
    case AIProvider::openAI: return "sk-";
    }
    return "sk-ant-";
}

void to_json(nlohmann::json& json, AIProvider provider) { json = std::string(rawValue(provider)); }

void from_json(const nlohmann::json& json, AIProvider& provider)
{
    if (!json.is_string()) {
        throw nlohmann::json::type_error::create(302, "AI provider must be a string", &json);
    }
    auto parsed = aiProviderFromRawValue(json.get_ref<const std::string&>());
    if (!parsed) {
        throw nlohmann::json::other_error::create(501, "unknown AI provider", &json);
    }
    provider = *parsed;
}

}  // namespace quorvane
