#pragma once
// The submission verdict: decision, issue counts by severity, readiness
// score (blocked 0-49, risky 50-89, ready 90-100), headline and subline.
// The verdict of a whole scan result needs the issue catalog: see
// evaluateScanVerdict() in the pipeline's ScanResultEvaluation.hpp.

#include "QuorvaneCore/Model/AppIssue.hpp"
#include "QuorvaneCore/Model/AppStoreDecision.hpp"
#include "QuorvaneCore/Model/JSONCoding.hpp"
#include "QuorvaneCore/Model/LocalizedString.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane {

struct AppStoreVerdict {
    AppStoreDecision decision = AppStoreDecision::ready;
    std::int64_t criticalCount = 0;
    std::int64_t warningCount = 0;
    std::int64_t infoCount = 0;
    std::int64_t totalCount = 0;
    std::int64_t score = 100;
    std::string headline;  // in the interface language of the moment it was made
    std::string subline;

    // The verdict of an issue list, in any order. With c critical, w warning
    // and i info issues: c > 0: blocked, 49 - 10(c-1) - 2w clamped to 0..49;
    // else w > 0: risky, 89 - 5(w-1) - i clamped to 50..89; else ready,
    // 100 - 2i but at least 90. Headline and subline are in the language
    // given (by default the interface language of the moment).
    static AppStoreVerdict evaluate(const std::vector<AppIssue>& issues,
                                    const LocalizationBundle& in = LocalizedString::localizationBundle());

    // The same verdict with its headline and subline made again from its
    // decision and counts, in the language given (by default the interface
    // language of the moment): how a stored verdict is shown in another
    // language than it was made in.
    AppStoreVerdict localized(const LocalizationBundle& in = LocalizedString::localizationBundle()) const;

    // One sentence, in the language given (by default the interface
    // language), on why the score sits in its band ("Strict score: …").
    std::string scoreExplanation(const LocalizationBundle& in = LocalizedString::localizationBundle()) const;

    // "RISKY 0/3/2": decision in capitals, then critical/warning/info counts. Not translated.
    std::string compactSummary() const;

    // All eight keys required.
    static AppStoreVerdict fromJSON(const json::Json& value);
    json::Json toJSON() const;
    bool operator==(const AppStoreVerdict&) const = default;
};

}  // namespace quorvane
