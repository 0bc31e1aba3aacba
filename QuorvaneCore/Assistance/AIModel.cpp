/*
 * Maps each model to its provider, labels and ids, and chooses the id that goes into a request.
 * Stored ids, including older ones, become a model through aiModelFromStoredID, and rawValue turns
 * that model back into its current id. effectiveModelID starts from the same raw value and
 * replaces it only when the decoded overrides hold a usable entry for the model, so bad override
 * data never leaves a request without an id.
 */
#include "QuorvaneCore/Assistance/AIModel.hpp"

#include "QuorvaneCore/Assistance/AITexts.hpp"
#include "QuorvaneCore/Infrastructure/Log.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quorvane {

namespace {

constexpr std::size_t maxModelIDLength = 128;

// Compares against ASCII ranges, so the result does not depend on the locale and any byte of a
// non-ASCII character is refused.
bool isModelIDCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-' || c == ':' || c == '/' || c == '@';
}

std::string_view trimmedWhitespace(std::string_view s)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

bool isFast(AIModel model) { return model == AIModel::anthropicFast || model == AIModel::openAIFast; }

}  // namespace

// The views point at string literals and stay valid for the whole run.
std::string_view rawValue(AIModel model)
{
    switch (model) {
    case AIModel::anthropicFast: return "claude-haiku-4-5";
    case AIModel::anthropicExpert: return "claude-sonnet-4-5";
    case AIModel::openAIFast: return "gpt-5-mini";
    case AIModel::openAIExpert: return "gpt-5";
    }
    return "claude-haiku-4-5";
}

std::optional<AIModel> aiModelFromRawValue(std::string_view raw)
{
    for (AIModel model : allAIModels) {
        if (rawValue(model) == raw) {
            return model;
        }
    }
    return std::nullopt;
}

// The current ids repeat the literals of rawValue and must change along with them, or a newly
// stored id would fall through to anthropicFast. Older ids stay listed so that earlier choices
// survive: "gpt-5.2" gives openAIExpert, whose current id is "gpt-5".
AIModel aiModelFromStoredID(std::string_view storedID)
{
    if (storedID == "claude-haiku-4-5" || storedID == "claude-3-5-haiku-20241022") {
        return AIModel::anthropicFast;
    }
    if (storedID == "claude-sonnet-4-5" || storedID == "claude-sonnet-4-20250514") {
        return AIModel::anthropicExpert;
    }
    if (storedID == "gpt-5-mini") {
        return AIModel::openAIFast;
    }
    if (storedID == "gpt-5" || storedID == "gpt-5.2") {
        return AIModel::openAIExpert;
    }
    return AIModel::anthropicFast;
}

std::string_view canonicalStoredID(std::string_view storedID) { return rawValue(aiModelFromStoredID(storedID)); }

AIProvider provider(AIModel model)
{
    switch (model) {
    case AIModel::anthropicFast:
    case AIModel::anthropicExpert: return AIProvider::anthropic;
    case AIModel::openAIFast:
    case AIModel::openAIExpert: return AIProvider::openAI;
    }
    return AIProvider::anthropic;
}

// These names are the keys of the stored JSON object; renaming one would make existing overrides
// for that model go unnoticed.
std::string_view overrideKey(AIModel model)
{
    switch (model) {
    case AIModel::anthropicFast: return "anthropicFast";
    case AIModel::anthropicExpert: return "anthropicExpert";
    case AIModel::openAIFast: return "openAIFast";
    case AIModel::openAIExpert: return "openAIExpert";
    }
    return "anthropicFast";
}

std::string modeLabel(AIModel model, const LocalizationBundle& in)
{
    return isFast(model) ? ai_texts::modeFast(in) : ai_texts::modeExpert(in);
}

std::string tagline(AIModel model, const LocalizationBundle& in)
{
    return isFast(model) ? ai_texts::taglineFast(in) : ai_texts::taglineExpert(in);
}

std::string usageTier(AIModel model, const LocalizationBundle& in)
{
    return isFast(model) ? ai_texts::usageTierLow(in) : ai_texts::usageTierHigher(in);
}

std::string effectiveModelID(AIModel model, const Preferences& preferences)
{
    const std::string raw(rawValue(model));
    const auto stored = preferences.string(aiModelOverridesPreferenceKey);
    if (!stored) {
        return raw;
    }
    // Decoding is all or nothing: one value that is not a text makes every model use its raw id,
    // not just the model concerned.
    const auto overrides = decodeAIModelOverrides(*stored);
    if (!overrides) {
        return raw;
    }
    const auto entry = overrides->find(std::string(overrideKey(model)));
    if (entry == overrides->end()) {
        return raw;
    }
    const std::string_view id = trimmedWhitespace(entry->second);
    if (id.empty()) {
        return raw;
    }
    // Checked after trimming, so surrounding whitespace neither counts towards the length nor
    // refuses the id, while a space inside does. An entry of " gpt-5 " is sent as "gpt-5".
    if (id.size() > maxModelIDLength || !std::all_of(id.begin(), id.end(), isModelIDCharacter)) {
        // The warning names the override key and leaves the refused value out of the log.
        log::warning("ai", "Ignoring a malformed model override for " + std::string(overrideKey(model)));
        return raw;
    }
    return std::string(id);
}

std::string effectiveModelID(AIModel model) { return effectiveModelID(model, *Preferences::standard()); }

std::string encodeAIModelOverrides(const std::map<std::string, std::string>& overrides)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, id] : overrides) {
        object[key] = id;
    }
    // Writes compact JSON. Invalid UTF-8 is replaced by the Unicode replacement character, where
    // the default handler would throw.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<std::map<std::string, std::string>> decodeAIModelOverrides(std::string_view stored)
{
    // With exceptions switched off, a syntax error gives a discarded value that the next check
    // catches. An empty object is valid and yields an empty map, not nothing.
    const auto json = nlohmann::json::parse(stored, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            return std::nullopt;
        }
        out.emplace(key, value.get<std::string>());
    }
    return out;
}

}  // namespace quorvane
