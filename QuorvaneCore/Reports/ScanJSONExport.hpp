#pragma once
// The scan result as a self-describing JSON document: the record's own JSON
// form plus "$schema", "schemaVersion" and, when known, "scanIdentifier".

#include "QuorvaneCore/Model/ScanResult.hpp"

#include <optional>
#include <string>

namespace quorvane::ReportGenerator {

// Pretty-printed, keys of every object in code-point order, "/" escaped.
// Throws artifacts::JSONEncodingError when the record cannot be written
// (a text that is not UTF-8); nothing is ever silently left out.
std::string scanJSON(const ScanResult& result, const std::optional<std::string>& scanIdentifier = std::nullopt);

}  // namespace quorvane::ReportGenerator
