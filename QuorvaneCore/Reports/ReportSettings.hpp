#pragma once
// Addresses and texts the reports write that are not part of the scan: the
// schema URIs of the JSON artifacts, the product page, the host of Apple's
// developer site (documentation links are kept as paths on it) and the
// copyright line. One process-wide value, read afresh by every builder.

#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

struct ReportSettings {
    // "$schema" of the SARIF log.
    std::string sarifSchemaURI = "https://json.schemastore.org/sarif-2.1.0.json";
    // informationUri of the SARIF tool driver.
    std::string productURL = "https://quorvane.app";
    // "$schema" of the scan JSON export; its last path segment is scan-v1.json.
    std::string scanSchemaURI = "https://quorvane.app/schemas/scan-v1.json";
    // Host of Apple's developer web site.
    std::string appleDeveloperHost = "developer.apple.com";
    // Replaces the localized copyright notice of the current year when set.
    std::optional<std::string> copyrightLine;

    // "https://" + host + path (path starts with "/").
    std::string appleURL(std::string_view path) const;
    // copyrightLine, else LocalizedString::copyrightNotice(in).
    std::string copyright(const LocalizationBundle& in = LocalizedString::localizationBundle()) const;

    bool operator==(const ReportSettings&) const = default;

    // The settings in force (the defaults above until set). Thread-safe.
    static ReportSettings current();
    static void setCurrent(ReportSettings settings);
};

}  // namespace quorvane
