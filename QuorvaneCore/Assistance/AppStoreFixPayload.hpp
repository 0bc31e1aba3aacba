#pragma once
// One generated file handed to the user: a patch, a template, a guide, a
// prompt or a summary. Fix packs and submission packs are ordered lists of
// them; the application writes each content to a file named
// suggestedFilename.

#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

struct AppStoreFixPayload {
    enum class Kind {
        xcprivacyFile,
        infoPlistPatch,
        swiftSnippet,
        entitlementsPatch,
        markdownGuide,
        jsonSummary,
        assistantPrompt,
    };

    Kind kind = Kind::markdownGuide;
    std::string displayName;
    std::string suggestedFilename;  // a bare file name, no folder part
    std::string content;            // lines separated by a line feed

    bool operator==(const AppStoreFixPayload&) const = default;
};

template <>
struct json::EnumTable<AppStoreFixPayload::Kind> {
    static constexpr std::array<std::pair<AppStoreFixPayload::Kind, std::string_view>, 7> cases{{
        {AppStoreFixPayload::Kind::xcprivacyFile, "xcprivacyFile"},
        {AppStoreFixPayload::Kind::infoPlistPatch, "infoPlistPatch"},
        {AppStoreFixPayload::Kind::swiftSnippet, "swiftSnippet"},
        {AppStoreFixPayload::Kind::entitlementsPatch, "entitlementsPatch"},
        {AppStoreFixPayload::Kind::markdownGuide, "markdownGuide"},
        {AppStoreFixPayload::Kind::jsonSummary, "jsonSummary"},
        {AppStoreFixPayload::Kind::assistantPrompt, "assistantPrompt"},
    }};
};

// The raw value ("xcprivacyFile", …) and back; any other text, letter case
// included, gives nothing.
inline std::string_view rawValue(AppStoreFixPayload::Kind kind) { return json::toText(kind); }
inline std::optional<AppStoreFixPayload::Kind> fixPayloadKind(std::string_view raw)
{
    return json::fromText<AppStoreFixPayload::Kind>(raw);
}

}  // namespace quorvane
