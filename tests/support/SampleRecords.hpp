#pragma once
// Records with every field filled, for round-trip tests and report fixtures.

#include "QuorvaneCore/Model/ScanHistoryEntry.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"

#include <string>

namespace quorvane::testing {

// A result with every list non-empty and every optional present, nested
// records included (readiness with icon, Info.plist and review-extras results).
ScanResult fullScanResult();

// An entry for path with every optional present and the full result.
ScanHistoryEntry fullHistoryEntry(const std::string& path, Date scanDate);

// An entry for path with no optional field.
ScanHistoryEntry minimalHistoryEntry(const std::string& path, Date scanDate);

}  // namespace quorvane::testing
