#pragma once
// The remote app configuration: one small JSON document that can switch an
// announcement banner on, override the AI provider model ids and announce a
// minimum supported version. The records, their strict decoder, and the
// steps that apply a decoded document to the preferences or read the last
// good one back from its cached copy.
//
// Decoding: keys equal the field names; unknown keys are ignored; an
// optional key may be absent or null; a required key that is missing, null
// or of the wrong type, an unknown tone, or an action address from which no
// URL can be made rejects the whole document.
//
// Bounds: the document is a few hundred bytes; one of more than
// AppConfigLimits::maxDocumentBytes is not read, fetched or cached (a cache
// edited by hand or damaged included). Its texts are cut to the limits
// below (at a character boundary, ending with "…") and left without
// directional formatting, so no text of it can hold up the window's layout.
// An action or download address longer than maxURLBytes is not used, and a
// minimum version longer than maxVersionBytes is no version.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "QuorvaneCore/Model/JSONCoding.hpp"

namespace quorvane {
class Preferences;
}

namespace quorvane::app {

enum class AnnouncementTone { info, success, warning };

namespace AppConfigLimits {
inline constexpr std::size_t maxDocumentBytes = std::size_t{256} * 1024;
// A title and an action title are one short line, a message a few.
inline constexpr std::size_t maxTitleBytes = 200;
inline constexpr std::size_t maxMessageBytes = 1000;
inline constexpr std::size_t maxURLBytes = 2048;
inline constexpr std::size_t maxVersionBytes = 64;
}  // namespace AppConfigLimits

}  // namespace quorvane::app

template <>
struct quorvane::json::EnumTable<quorvane::app::AnnouncementTone> {
    static constexpr std::array<std::pair<quorvane::app::AnnouncementTone, std::string_view>, 3> cases{{
        {quorvane::app::AnnouncementTone::info, "info"},
        {quorvane::app::AnnouncementTone::success, "success"},
        {quorvane::app::AnnouncementTone::warning, "warning"},
    }};
};

namespace quorvane::app {

struct ProductAnnouncement {
    std::string id;
    std::string title;
    std::string message;
    std::optional<std::string> actionTitle;
    // A text from which a URL can be made (any scheme; only http and https
    // are ever opened).
    std::optional<std::string> actionURL;
    AnnouncementTone tone = AnnouncementTone::info;

    static ProductAnnouncement fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const ProductAnnouncement&) const = default;
};

struct ForceUpdate {
    std::string minVersion;
    std::optional<std::string> message;
    // Kept as text; not parsed here.
    std::optional<std::string> downloadURL;

    static ForceUpdate fromJSON(const json::Json& value);
    json::Json toJSON() const;
};

struct ProductAnnouncementEnvelope {
    bool enabled = false;
    std::optional<ProductAnnouncement> announcement;
    // Model ids keyed by the AI model's case name.
    std::optional<std::map<std::string, std::string>> aiModels;
    std::optional<ForceUpdate> forceUpdate;

    static ProductAnnouncementEnvelope fromJSON(const json::Json& value);
    json::Json toJSON() const;
};

// Nothing when the text is not a decodable document or is longer than
// AppConfigLimits::maxDocumentBytes.
std::optional<ProductAnnouncementEnvelope> decodeAppConfig(std::string_view body);

// Whether a URL can be made from the text (strict parsing, not empty).
bool isURLText(std::string_view text);

namespace AppConfigKeys {
inline constexpr std::string_view cache = "quorvane.productAnnouncement.cache";
}

// A non-empty map replaces the stored overrides; an absent or empty one
// removes them.
void applyAIModelOverrides(Preferences& preferences, const std::optional<std::map<std::string, std::string>>& models);
// A record whose minimum, trimmed of spaces and tabs, is not empty stores
// the minimum as received and the message and address (empty texts when
// absent); otherwise the three update-notice values are removed. The
// dismissed-for value is never touched.
void applyForceUpdate(Preferences& preferences, const std::optional<ForceUpdate>& update);
// The announcement of the cached document when it decodes and is enabled.
// Nothing else of it is applied, and cached bytes that no longer decode are
// left in place.
std::optional<ProductAnnouncement> loadCachedAnnouncement(const Preferences& preferences);

// What one fetch of the document came to.
struct AppConfigResponse {
    // False when no complete HTTP response arrived (network, time-out,
    // refused address, oversized body).
    bool received = false;
    int status = 0;
    std::string body;
};

// The fetch's decision: a failed fetch, a status outside 200 to 299 or a
// body that does not decode shows the cached announcement and applies
// nothing. Otherwise the model overrides and the update notice are applied
// (enabled or not); an enabled document with an announcement is cached as
// received and its announcement shown, any other removes the cache.
std::optional<ProductAnnouncement> applyAppConfigResponse(Preferences& preferences,
                                                          const AppConfigResponse& response);

}  // namespace quorvane::app
