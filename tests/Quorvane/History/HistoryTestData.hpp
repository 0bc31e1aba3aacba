#pragma once
// Small history entries for the history tests: results that give chosen
// issue lines, SDKs and verdicts.

#include "QuorvaneCore/Model/ScanHistoryEntry.hpp"
#include "QuorvaneCore/Model/ScanResult.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::testing::history {

struct ResultSpec {
    std::vector<std::string> missingManifests;
    std::vector<std::string> riskyFrameworks;
    std::vector<std::string> sensitiveAPIs;
    // name and version ("" for none)
    std::vector<std::pair<std::string, std::string>> sdks;
    std::string riskLevel = "LOW";  // "LOW", "MEDIUM", "HIGH"
    std::int64_t riskScore = 0;
    // A stored verdict with this score (decision from the score's band);
    // none leaves the verdict to be evaluated from the result.
    std::optional<std::int64_t> verdictScore;
};

ScanResult result(const ResultSpec& spec);

// A stored verdict whose decision follows the score's band.
AppStoreVerdict verdictWithScore(std::int64_t score);

// 2024-03-01T12:00:00Z plus the given number of seconds.
Date dateAt(double secondsAfter = 0);
inline constexpr double day = 86400.0;

struct EntrySpec {
    std::string id;
    std::string fileName = "App.ipa";
    Date scanDate = dateAt();
    std::optional<ScanResult> scanResult;
    std::string riskLevel = "LOW";
    std::int64_t riskScore = 0;
    std::optional<std::string> bundleName;
    std::optional<std::string> bundleIdentifier;
};

ScanHistoryEntry entry(const EntrySpec& spec);

// An entry named id.ipa whose stored result holds a verdict of that score.
ScanHistoryEntry scoredEntry(const std::string& id, Date scanDate, std::int64_t score);

}  // namespace quorvane::testing::history
