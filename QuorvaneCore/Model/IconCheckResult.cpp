/*
 * Converts the icon check's records between memory and JSON. The result record holds lists of the
 * other two, so reading or writing it carries through to their own conversions. Each key is
 * spelled once in a reader and once in the matching writer, and the two have to change together or
 * saved results stop loading.
 */
#include "QuorvaneCore/Model/IconCheckResult.hpp"

namespace quorvane {

IconAssetEntry IconAssetEntry::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    IconAssetEntry e;
    e.pixelWidth = json::required<std::int64_t>(o, "pixelWidth");
    e.pixelHeight = json::required<std::int64_t>(o, "pixelHeight");
    // An absent scale stays an empty optional instead of becoming 1, so a reader of the entry can
    // tell unknown from 1x.
    e.scale = json::optional<std::int64_t>(o, "scale");
    e.idiom = json::optional<std::string>(o, "idiom");
    e.opaque = json::required<bool>(o, "opaque");
    e.appearance = json::optional<std::string>(o, "appearance");
    return e;
}

json::Json IconAssetEntry::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "pixelWidth", pixelWidth);
    json::put(o, "pixelHeight", pixelHeight);
    json::putIfPresent(o, "scale", scale);
    json::putIfPresent(o, "idiom", idiom);
    json::put(o, "opaque", opaque);
    json::putIfPresent(o, "appearance", appearance);
    return o;
}

IconIssue IconIssue::fromJSON(const json::Json& value)
{
    const auto& o = json::expectObject(value);
    IconIssue i;
    // Severity is stored as its text in EnumTable, such as "warning", so renaming the enumerator
    // keeps saved files readable while changing that text does not.
    i.severity = json::required<IconIssueSeverity>(o, "severity");
    i.id = json::required<std::string>(o, "id");
    i.message = json::required<std::string>(o, "message");
    i.docURL = json::optional<std::string>(o, "docURL");
    return i;
}

json::Json IconIssue::toJSON() const
{
    json::Json o = json::Json::object();
    json::put(o, "severity", severity);
    json::put(o, "id", id);
    json::put(o, "message", message);
    json::putIfPresent(o, "docURL", docURL);
    return o;
}

IconCheckResult IconCheckResult::fromJSON(const json::Json& value)
{
    using json::required;
    const auto& o = json::expectObject(value);
    IconCheckResult r;
    // The struct's defaults do not stand in for missing keys: a result without "issues" is
    // refused, not read as one with no findings.
    r.assetCatalogPresent = required<bool>(o, "assetCatalogPresent");
    r.entries = required<std::vector<IconAssetEntry>>(o, "entries");
    r.marketingIconPresent = required<bool>(o, "marketingIconPresent");
    r.marketingIconHasAlpha = required<bool>(o, "marketingIconHasAlpha");
    r.tintableVariantPresent = required<bool>(o, "tintableVariantPresent");
    r.missingRequiredSizes = required<std::vector<std::string>>(o, "missingRequiredSizes");
    r.issues = required<std::vector<IconIssue>>(o, "issues");
    return r;
}

json::Json IconCheckResult::toJSON() const
{
    using json::put;
    json::Json o = json::Json::object();
    put(o, "assetCatalogPresent", assetCatalogPresent);
    // Empty lists are written as well, because fromJSON requires their keys.
    put(o, "entries", entries);
    put(o, "marketingIconPresent", marketingIconPresent);
    put(o, "marketingIconHasAlpha", marketingIconHasAlpha);
    put(o, "tintableVariantPresent", tintableVariantPresent);
    put(o, "missingRequiredSizes", missingRequiredSizes);
    put(o, "issues", issues);
    return o;
}

}  // namespace quorvane
