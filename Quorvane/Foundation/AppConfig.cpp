/*
 * Decodes the remote configuration into records, writes them back as JSON, and applies a fetched
 * response to the preferences. A response passes the size check, then the envelope decodes its
 * nested records, and the preferences change only once the whole document has decoded. Model
 * overrides and the update notice become preference values of their own, while the announcement is
 * kept only inside the cached body and is decoded again at each load.
 */
#include "Quorvane/Foundation/AppConfig.hpp"

#include <QString>
#include <QUrl>

#include "Quorvane/Foundation/UpdateNotice.hpp"
#include "QuorvaneCore/Infrastructure/BuildText.hpp"
#include "QuorvaneCore/Assistance/AIModel.hpp"
#include "QuorvaneCore/Model/Preferences.hpp"

namespace quorvane::app {

bool isURLText(std::string_view text)
{
    if (text.empty()) {
        return false;
    }
    // The length is passed because a string_view need not end in a zero byte. Strict mode refuses
    // an address with a lone percent sign, which the tolerant mode would repair.
    const QUrl url(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QUrl::StrictMode);
    return url.isValid();
}

namespace {
std::string boundedText(const std::string& text, std::size_t maxBytes)
{
    // The formatting characters go first, so they do not use up any of the byte limit.
    return quorvane::text::cutToLength(quorvane::text::withoutDirectionalFormatting(text), maxBytes);
}

// Keeps absent apart from empty: a missing text stays missing, and toJSON then leaves its key out.
std::optional<std::string> boundedText(const std::optional<std::string>& text, std::size_t maxBytes)
{
    if (!text) {
        return std::nullopt;
    }
    return boundedText(*text, maxBytes);
}
}  // namespace

ProductAnnouncement ProductAnnouncement::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    ProductAnnouncement announcement;
    announcement.id = boundedText(json::required<std::string>(o, "id"), AppConfigLimits::maxTitleBytes);
    announcement.title = boundedText(json::required<std::string>(o, "title"), AppConfigLimits::maxTitleBytes);
    announcement.message = boundedText(json::required<std::string>(o, "message"), AppConfigLimits::maxMessageBytes);
    announcement.actionTitle =
        boundedText(json::optional<std::string>(o, "actionTitle"), AppConfigLimits::maxTitleBytes);
    announcement.actionURL = json::optional<std::string>(o, "actionURL");
    // Tested before the length, so a malformed address rejects the document even when it is also
    // too long. A valid one of 2049 bytes only loses the address; the title and message stay.
    if (announcement.actionURL && !isURLText(*announcement.actionURL)) {
        throw json::DecodeError("not a URL").within("actionURL");
    }
    if (announcement.actionURL && announcement.actionURL->size() > AppConfigLimits::maxURLBytes) {
        // Cut, it would lead elsewhere: no action.
        announcement.actionURL.reset();
    }
    announcement.tone = json::required<AnnouncementTone>(o, "tone");
    return announcement;
}

json::Json ProductAnnouncement::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "id", id);
    json::put(o, "title", title);
    json::put(o, "message", message);
    json::putIfPresent(o, "actionTitle", actionTitle);
    json::putIfPresent(o, "actionURL", actionURL);
    json::put(o, "tone", tone);
    return o;
}

ForceUpdate ForceUpdate::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    // The initializers follow the order of the fields. minVersion is taken uncut, since a
    // shortened version would be another version; applyForceUpdate refuses one that is too long.
    ForceUpdate update{json::required<std::string>(o, "minVersion"),
                       boundedText(json::optional<std::string>(o, "message"), AppConfigLimits::maxMessageBytes),
                       json::optional<std::string>(o, "downloadURL")};
    if (update.downloadURL && update.downloadURL->size() > AppConfigLimits::maxURLBytes) {
        update.downloadURL.reset();
    }
    return update;
}

json::Json ForceUpdate::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "minVersion", minVersion);
    json::putIfPresent(o, "message", message);
    json::putIfPresent(o, "downloadURL", downloadURL);
    return o;
}

ProductAnnouncementEnvelope ProductAnnouncementEnvelope::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    ProductAnnouncementEnvelope envelope;
    envelope.enabled = json::required<bool>(o, "enabled");
    // An announcement that is present but malformed rejects the overrides and the update notice
    // with it, even when enabled is false.
    envelope.announcement = json::optional<ProductAnnouncement>(o, "announcement");
    envelope.aiModels = json::optional<std::map<std::string, std::string>>(o, "aiModels");
    envelope.forceUpdate = json::optional<ForceUpdate>(o, "forceUpdate");
    return envelope;
}

json::Json ProductAnnouncementEnvelope::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "enabled", enabled);
    json::putIfPresent(o, "announcement", announcement);
    json::putIfPresent(o, "aiModels", aiModels);
    json::putIfPresent(o, "forceUpdate", forceUpdate);
    return o;
}

std::optional<ProductAnnouncementEnvelope> decodeAppConfig(std::string_view body)
{
    // Checked before any parsing, for fetched and cached text alike: 262144 bytes pass, one more
    // does not.
    if (body.size() > AppConfigLimits::maxDocumentBytes) {
        return std::nullopt;
    }
    return json::decodeText<ProductAnnouncementEnvelope>(body);
}

void applyAIModelOverrides(Preferences& preferences, const std::optional<std::map<std::string, std::string>>& models)
{
    if (models && !models->empty()) {
        // The map is stored as one value, so a model the new map does not list loses its earlier
        // override.
        preferences.setValue(aiModelOverridesPreferenceKey, encodeAIModelOverrides(*models));
    } else {
        preferences.removeValue(aiModelOverridesPreferenceKey);
    }
}

namespace {
bool blankOfSpacesAndTabs(std::string_view text)
{
    // Also true for an empty text. Other white space counts as content: a lone line break is not
    // blank.
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// Far longer than any version: no version.
bool noVersion(std::string_view text)
{
    return blankOfSpacesAndTabs(text) || text.size() > AppConfigLimits::maxVersionBytes;
}
}  // namespace

void applyForceUpdate(Preferences& preferences, const std::optional<ForceUpdate>& update)
{
    // All three values go together, so an old message or address cannot outlive its minimum
    // version.
    if (!update || noVersion(update->minVersion)) {
        preferences.removeValue(UpdateNoticeKeys::minVersion);
        preferences.removeValue(UpdateNoticeKeys::message);
        preferences.removeValue(UpdateNoticeKeys::url);
        return;
    }
    preferences.setValue(UpdateNoticeKeys::minVersion, update->minVersion);
    // Absent texts are written as empty ones rather than skipped; otherwise those of an earlier
    // notice would stay beside the new minimum.
    preferences.setValue(UpdateNoticeKeys::message, update->message.value_or(""));
    preferences.setValue(UpdateNoticeKeys::url, update->downloadURL.value_or(""));
}

std::optional<ProductAnnouncement> loadCachedAnnouncement(const Preferences& preferences)
{
    const auto cached = preferences.string(AppConfigKeys::cache);
    if (!cached) {
        return std::nullopt;
    }
    const auto envelope = decodeAppConfig(*cached);
    if (!envelope || !envelope->enabled) {
        return std::nullopt;
    }
    // This can still be empty, as an enabled document need not hold an announcement.
    return envelope->announcement;
}

std::optional<ProductAnnouncement> applyAppConfigResponse(Preferences& preferences,
                                                          const AppConfigResponse& response)
{
    // Returning here leaves the overrides, the notice and the cache as they were, so one failed
    // fetch does not take the banner down.
    if (!response.received || response.status < 200 || response.status > 299) {
        return loadCachedAnnouncement(preferences);
    }
    const auto envelope = decodeAppConfig(response.body);
    if (!envelope) {
        return loadCachedAnnouncement(preferences);
    }
    // Both run before enabled is looked at: a document with enabled false and no aiModels still
    // clears the stored overrides.
    applyAIModelOverrides(preferences, envelope->aiModels);
    applyForceUpdate(preferences, envelope->forceUpdate);
    if (envelope->enabled && envelope->announcement) {
        // The body is stored as it came, not as toJSON would write it, so the next load decodes
        // the same bytes under the same limits.
        preferences.setValue(AppConfigKeys::cache, response.body);
        return envelope->announcement;
    }
    // Without this, a banner switched off remotely would come back at the next failed fetch.
    preferences.removeValue(AppConfigKeys::cache);
    return std::nullopt;
}

}  // namespace quorvane::app
