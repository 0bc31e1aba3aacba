#pragma once
// The SARIF 2.1.0 log of a scan, for tools that read static-analysis
// results (review dashboards, CI annotations). Maps the raw result fields
// and the readiness checker's findings to SARIF rules and results by fixed
// rules of its own; it does not use the issue catalog. Its own words are
// English but for the one message that names a section of the report, which
// is in the language given (by default the interface language).

#include "QuorvaneCore/Model/LocalizedString.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace quorvane::SARIFReportGenerator {

// The log as the JSON object it is written from (keys in any order).
json::Json log(const ScanResult& result, const std::optional<std::string>& artifactPath,
               std::string_view toolVersion, const LocalizationBundle& in = LocalizedString::localizationBundle());

// The log as UTF-8 JSON text: pretty-printed, keys sorted, "/" escaped.
// artifactPath (a path or a file: URI) becomes every result's location when
// present and not empty. Throws artifacts::JSONEncodingError when a text
// from the scan is not UTF-8.
std::string generate(const ScanResult& result, const std::optional<std::string>& artifactPath,
                     std::string_view toolVersion,
                     const LocalizationBundle& in = LocalizedString::localizationBundle());

// The file: URI of a path: absolute against the current directory, bytes
// outside the unreserved set and "/" percent-encoded.
std::string fileURI(std::string_view path);

}  // namespace quorvane::SARIFReportGenerator
