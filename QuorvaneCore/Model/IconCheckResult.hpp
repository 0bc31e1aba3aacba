#pragma once
// The icon validation's records: one icon image, one finding, the result.

#include "QuorvaneCore/Model/JSONCoding.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// One icon image: an asset-catalog rendition or a loose PNG file.
struct IconAssetEntry {
    std::int64_t pixelWidth = 0;
    std::int64_t pixelHeight = 0;
    std::optional<std::int64_t> scale;  // 1, 2, 3
    std::optional<std::string> idiom;   // "iphone", "ipad", "marketing", or the catalog's value
    bool opaque = true;                 // no alpha channel
    std::optional<std::string> appearance;  // e.g. "tintable", "tint"

    static IconAssetEntry fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const IconAssetEntry&) const = default;
};

enum class IconIssueSeverity { error, warning, info };

template <>
struct json::EnumTable<IconIssueSeverity> {
    static constexpr std::array<std::pair<IconIssueSeverity, std::string_view>, 3> cases{{
        {IconIssueSeverity::error, "error"},
        {IconIssueSeverity::warning, "warning"},
        {IconIssueSeverity::info, "info"},
    }};
};

struct IconIssue {
    IconIssueSeverity severity = IconIssueSeverity::info;
    std::string id;       // e.g. "marketing.missing", "size.missing.120×120_(iPhone_@2x)"
    std::string message;  // English, fixed per finding
    std::optional<std::string> docURL;

    static IconIssue fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const IconIssue&) const = default;
};

struct IconCheckResult {
    bool assetCatalogPresent = false;
    std::vector<IconAssetEntry> entries;  // catalog renditions first, then loose files
    bool marketingIconPresent = false;
    bool marketingIconHasAlpha = false;
    bool tintableVariantPresent = false;
    std::vector<std::string> missingRequiredSizes;
    std::vector<IconIssue> issues;

    // All seven keys are required when reading.
    static IconCheckResult fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const IconCheckResult&) const = default;
};

}  // namespace quorvane
